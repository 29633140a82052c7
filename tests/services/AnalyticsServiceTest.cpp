// Analytics and crash reporting on the local back end: the collection switch follows the
// analytics consent with exactly one "Analytics" event each way, gated events, the
// economy events from the progress record, and the crash reporter's consent.

#include "ServicesFixture.h"
#include "data/GAMECONSTANTS.h"
#include "data/GameStats.h"

namespace
{
using Morvel::DSPrivacy;

// Checks what reaches the local back end under different consents. Consent is written to the
// privacy record and saved, and then either read by the next boot or announced to the running
// services. Events are read back from the back end's store, which is why a helper that needs an
// earlier run deletes that store afterwards while keeping the privacy record. Crash reports are
// judged by the log files found in the test's folder.
class AnalyticsServiceTest : public TestSupport::ServicesFixture
{
 protected:
  // A first run that only writes the record with analytics (and crash reports) declined.
  void DeclineInAnEarlierRun(bool _analytics, bool _crash)
  {
    Boot(Region::NotInEEA);
    // The parameters say what was declined and the setters take what was agreed, hence the
    // negations.
    Privacy().SetAnalyticsAgreed(!_analytics);
    Privacy().SetCrashReportAgreed(!_crash);
    // Without the save the next boot would not find the answers.
    Privacy().Save();
    Restart();
    // Removes the events of the earlier run, so that a test counts only its own. The database's
    // write-ahead log and shared-memory files have to go with it, as they can hold part of its
    // data. A file that does not exist is no error.
    std::filesystem::remove(m_dir / "services.db");
    std::filesystem::remove(m_dir / "services.db-wal");
    std::filesystem::remove(m_dir / "services.db-shm");
  }
  // The order counts: the new answer is stored and saved first, and ConsentUpdated then makes the
  // services act on it.
  void SetAnalytics(bool _on)
  {
    Privacy().SetAnalyticsAgreed(_on);
    Privacy().Save();
    Initialiser().ConsentUpdated();
  }
};

TEST_F(AnalyticsServiceTest, ConsentNoFromTheStartKeepsCollectionOffAndSendsNothing)
{
  DeclineInAnEarlierRun(true, false);
  Boot(Region::NotInEEA);
  // Being initialised and being enabled are separate: the service starts up without consent but
  // stays switched off.
  EXPECT_TRUE(Analytics().IsInitialised());
  EXPECT_FALSE(Analytics().IsEnabled());
  EXPECT_FALSE(Backend().IsAnalyticsCollectionEnabled());
  // These calls are harmless while collection is off. The store must be empty altogether, so not
  // even an "Analytics" event may be sent for the start.
  Analytics().LogEventInterstitialAd(1);
  Analytics().LogEventSelectContent("car", "car_01");
  Morvel::GameStats stats;
  Analytics().LogEventLevelEnd(stats);
  EXPECT_TRUE(Events().empty());
}

TEST_F(AnalyticsServiceTest, SwitchingConsentSendsOneAnalyticsEventEachWay)
{
  Boot(Region::NotInEEA);
  ASSERT_EQ(EventsNamed("Analytics").size(), 1U) << "collection came on at the start";
  SetAnalytics(false);
  SetAnalytics(false);  // no change, no event
  EXPECT_FALSE(Backend().IsAnalyticsCollectionEnabled());
  // Logged while collection is off. It must be dropped, not held back and delivered once consent
  // returns.
  Analytics().LogEventRewardedAd(4);
  SetAnalytics(true);
  const auto events = EventsNamed("Analytics");
  // One from the start, one for off and one for on; the repeated off adds none.
  ASSERT_EQ(events.size(), 3U);
  EXPECT_EQ(events[1].params["analytics"], 0) << "sent before collection went off";
  EXPECT_EQ(events[2].params["analytics"], 1) << "sent after it came back";
  EXPECT_EQ(events[2].params["uid"], Privacy().UserID());
  EXPECT_TRUE(EventsNamed("RewardedAd").empty()) << "nothing while off";
}

TEST_F(AnalyticsServiceTest, RaceEventsCarryTheirParametersInOrder)
{
  Boot(Region::NotInEEA);
  Morvel::GameStats stats;
  stats.Level = 12;
  stats.CannonBallType = "Normal";
  stats.Position = 1;
  stats.Score = 17;
  stats.CarModel = Morvel::eCarModels::car_03;
  stats.Win = true;
  Analytics().LogEventLevelEnd(stats);
  Analytics().LogEventRateLevel(Morvel::eRateLevel::Med, stats);
  const auto events = Events();
  ASSERT_GE(events.size(), 2U);
  // The rating was logged last, so the end of the level is the event before it.
  const auto& end = events[events.size() - 2];
  EXPECT_EQ(end.name, "level_end");
  // Comparing the dumped text checks the order of the parameters as well as their values. The win
  // is sent as the number 1, not as true.
  EXPECT_EQ(end.params.dump(), R"({"character":"car_03","level":12,"ball":"Normal","position":1,"score":17,"win":1})");
  EXPECT_EQ(events.back().name, "RateLevel");
  // The rating comes first, followed by the same parameters as in the level's end.
  EXPECT_EQ(events.back().params.dump(),
            R"({"rating":"Med","character":"car_03","level":12,"ball":"Normal","position":1,"score":17,"win":1})");
}

TEST_F(AnalyticsServiceTest, EconomyEventsComeFromTheProgressRecord)
{
  Boot(Region::NotInEEA);
  Progress().CollectCoins(30, "");  // a race reward: no source, no event
  Progress().CollectCoins(50, Morvel::GAMECONSTANTS::COINSSOURCE_NAME_OFFLINEEARNINGS);
  Progress().BuyKey(Morvel::GAMECONSTANTS::COINS_COST_KEY);
  const auto earned = EventsNamed("earn_virtual_currency");
  // Of the three calls above, one counts as earning: the reward has no source and the key is a
  // purchase.
  ASSERT_EQ(earned.size(), 1U);
  EXPECT_EQ(earned[0].params.dump(), R"({"value":50,"virtual_currency_name":"coins","method":"offline_earnings"})");
  // The flow's start unlocked the VIP cars before analytics came on; a new record has them locked.
  Progress().Reset();
  // The return value is the number of cars newly unlocked, which the events must match.
  const int vip = Progress().UnlockAllVIPCarModels();
  ASSERT_GT(vip, 0);
  int vipEvents = 0;
  // Other choices are logged under the same name, so the events are told apart by their method.
  // The empty default covers events that have none.
  for (const auto& event : EventsNamed("select_content"))
  {
    vipEvents += event.params.value("method", "") == "vip" ? 1 : 0;
  }
  EXPECT_EQ(vipEvents, vip) << "one event per car";
}

TEST_F(AnalyticsServiceTest, CrashConsentDecidesWhetherErrorLinesReachTheReporter)
{
  struct Case
  {
    bool declined;
    bool passed;
  };
  for (const Case& c : {Case{false, true}, Case{true, false}})
  {
    SCOPED_TRACE(c.declined ? "declined" : "allowed");
    // Ends the previous case's run before its folder is emptied, so that no log of the first case
    // is counted in the second.
    Restart();
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
    // Here just the crash reports are declined; analytics stays agreed.
    if (c.declined)
    {
      DeclineInAnEarlierRun(false, true);
    }
    Boot(Region::NotInEEA);
    EXPECT_EQ(Backend().IsCrashlyticsCollectionEnabled(), c.passed);
    DebugUtils::LogError("the cannon lost its ball", "Cannon");
    // The exception is built and handed over without being thrown, as the reporter needs only its
    // type and message.
    const std::runtime_error problem("a broken level file");
    DebugUtils::LogException(problem, "LevelReader");
    std::vector<std::string> logs;
    // The log is found by its kind of name, not by an exact one, and read whole.
    for (const auto& entry : std::filesystem::directory_iterator(m_dir))
    {
      if (Platform::CrashReporter::IsCrashLogName(entry.path().filename().string()))
      {
        std::ifstream in(entry.path());
        logs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
    }
    // The error line and the exception share one file when reports are allowed. When they are
    // declined no file may be created at all, not even an empty one.
    ASSERT_EQ(logs.size(), c.passed ? 1U : 0U);
    if (c.passed)
    {
      EXPECT_NE(logs[0].find("exception: std.runtime_error: a broken level file"), std::string::npos) << logs[0];
      EXPECT_NE(logs[0].find("[ERR] [Cannon]: the cannon lost its ball"), std::string::npos) << logs[0];
    }
  }
}
}  // namespace
