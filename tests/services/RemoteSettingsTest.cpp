// Remote settings on the local back end: defaults, a fetch from a file or from nowhere,
// values applied at the next apply and not before, and reads before the service runs.

#include <fstream>

#include <sys/stat.h>

#include "ServicesFixture.h"

namespace
{
using Morvel::RemoteSettings_KEYS;
using Morvel::SingletonServiceRemoteSettings_Game;
using RS = Morvel::eRemoteSettingsStatus;

class RemoteSettingsTest : public TestSupport::ServicesFixture
{
 protected:
  SingletonServiceRemoteSettings_Game& Remote() { return Get<SingletonServiceRemoteSettings_Game>(); }
  Morvel::SingletonGameSettings& Game() { return Get<Morvel::SingletonGameSettings>(); }
  // Runs frames (the fetch works on its own thread) until the fetch has ended.
  void UntilFetched()
  {
    for (int i = 0; i < 3000 && Remote().RemoteSettingsStatus() == RS::Fetching; ++i)
    {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

TEST_F(RemoteSettingsTest, WithoutASourceTheFetchFailsAndTheGameKeepsItsValues)
{
  Boot(Region::NotInEEA);
  const float rate = Game().ProbRateLevel;
  UntilFetched();
  EXPECT_EQ(Remote().RemoteSettingsStatus(), RS::ErrorFetching);
  EXPECT_FALSE(Remote().TryApplyRemoteSettings(true));
  EXPECT_FLOAT_EQ(Game().ProbRateLevel, rate);
  int64_t versionMin = -1;
  EXPECT_TRUE(Remote().TryGetValue(RemoteSettings_KEYS::eKeys::VER_MIN, versionMin));
  EXPECT_EQ(versionMin, 0);
  double side = 0.0;
  EXPECT_TRUE(Remote().TryGetValue(RemoteSettings_KEYS::eKeys::PROB_START_FROM_SIDE, side));
  EXPECT_NEAR(side, Game().ProbStartFromSidePos, 1e-6);
}

TEST_F(RemoteSettingsTest, AFetchedValueChangesTheGameAtTheNextApplyNotBefore)
{
  std::ofstream(m_dir / "remote.json") << R"({"prob_rate_level": 0.5, "ver_min": 3})";
  Morvel::ServicesSettings settings = Settings(Region::NotInEEA);
  settings.backend.remoteConfigSource = (m_dir / "remote.json").string();
  Boot(settings);
  UntilFetched();
  // The flow manager applies fetched values when it loads the player's level, 0.2 s after
  // the start: a fetch that ends before that load is applied by it, a later one waits for
  // the next apply.
  if (Remote().RemoteSettingsStatus() == RS::ReadyToApply)
  {
    EXPECT_TRUE(Remote().AreNewSettingsAvailable());
    EXPECT_FLOAT_EQ(Game().ProbRateLevel, 0.1F) << "not before the next level load";
    EXPECT_TRUE(Remote().TryApplyRemoteSettings(true));
  }
  EXPECT_EQ(Remote().RemoteSettingsStatus(), RS::Applied);
  EXPECT_FLOAT_EQ(Game().ProbRateLevel, 0.5F);
  int64_t versionMin = 0;
  EXPECT_TRUE(Remote().TryGetValue(RemoteSettings_KEYS::eKeys::VER_MIN, versionMin));
  EXPECT_EQ(versionMin, 3);

  // The next run starts with the applied value, before any fetch.
  Restart();
  std::filesystem::remove(m_dir / "remote.json");
  Boot(settings);
  EXPECT_FLOAT_EQ(Game().ProbRateLevel, 0.5F);
}

TEST_F(RemoteSettingsTest, ValuesFetchedButNotAppliedReachTheGameAtTheNextStart)
{
  std::ofstream(m_dir / "remote.json") << R"({"prob_start_from_launcher": 0.75})";
  Morvel::ServicesSettings settings = Settings(Region::NotInEEA);
  settings.backend.remoteConfigSource = (m_dir / "remote.json").string();
  Boot(settings);
  UntilFetched();
  EXPECT_FLOAT_EQ(Game().ProbStartFromLauncher, 0.1F);
  Restart();
  settings.backend.remoteConfigSource.clear();
  Boot(settings);
  EXPECT_FLOAT_EQ(Game().ProbStartFromLauncher, 0.75F) << "activated by the start";
}

TEST_F(RemoteSettingsTest, ReadsBeforeTheServiceRunsReturnFalseWithZero)
{
  Place(Settings(Region::NotInEEA));
  double value = 1.0;
  EXPECT_FALSE(Remote().TryGetValue(RemoteSettings_KEYS::eKeys::PROB_RATE_LEVEL, value));
  EXPECT_EQ(value, 0.0);
  int64_t whole = 5;
  EXPECT_FALSE(Remote().TryGetValue(RemoteSettings_KEYS::eKeys::VER_LAST, whole));
  EXPECT_EQ(whole, 0);
  EXPECT_FALSE(Remote().TryApplyRemoteSettings(true)) << "not initialised: nothing happens";
}

TEST_F(RemoteSettingsTest, ApplyingWhileFetchingIsReportedAndStillCopiesTheValues)
{
  // A source that answers only when the test lets it: a named pipe with no writer yet.
  const std::string pipe = (m_dir / "remote.pipe").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  Morvel::ServicesSettings settings = Settings(Region::NotInEEA);
  settings.backend.remoteConfigSource = pipe;
  Boot(settings);
  ASSERT_EQ(Remote().RemoteSettingsStatus(), RS::Fetching);
  Game().ProbRateLevel = 0.9F;  // the copy puts back the registered default
  Remote().TryApplyRemoteSettings(false);
  EXPECT_TRUE(m_log->Contains("Requested to apply remote settings when status is Fetching"));
  EXPECT_FLOAT_EQ(Game().ProbRateLevel, 0.1F);
  EXPECT_EQ(Remote().RemoteSettingsStatus(), RS::Fetching);
  std::ofstream(pipe) << R"({"prob_rate_level": 0.25})";
  UntilFetched();
  // The flow manager's level load (0.2 s after the start) may come after the fetch ended
  // on a busy machine, and applies it then.
  if (Remote().RemoteSettingsStatus() == RS::ReadyToApply)
  {
    EXPECT_TRUE(Remote().TryApplyRemoteSettings(true));
  }
  EXPECT_EQ(Remote().RemoteSettingsStatus(), RS::Applied);
  EXPECT_FLOAT_EQ(Game().ProbRateLevel, 0.25F);
}
}  // namespace
