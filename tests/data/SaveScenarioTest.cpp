// A player's session, headless: the boot scene's save owner and settings wake, a race
// runs with saving switched off while coins are won and spent, the race ends, the game
// is closed and started again.

#include "SaveFixture.h"
#include "data/LevelCalculator.h"

namespace
{
using namespace Morvel;

// Stands in for the race manager: runs for a number of frames, winning coins for each
// car hit and paying for an upgrade, then stops and banks the podium reward.
class CoinRace : public Platform::Component
{
 public:
  int framesToRun = 30;
  int frame = 0;

  void Start() override { GlobalEvents::OnSignalGameRunning.Invoke(true); }
  void Update() override
  {
    if (frame > framesToRun)
    {
      return;
    }
    DSGameProgress* progress = Singleton<PlayerSave>::Get(false)->Get<DSGameProgress>();
    if (frame % 10 == 5)
    {
      progress->CollectCoins(SingletonGameSettings::GetCoinsReward(5), "hit_car");
    }
    if (frame == framesToRun)
    {
      GlobalEvents::OnSignalGameRunning.Invoke(false);
      progress->CollectCoins(SingletonGameSettings::GetCoinsReward(50), "podium");
    }
    ++frame;
  }
};

class SaveScenarioTest : public TestSupport::SaveFixture
{
};

TEST_F(SaveScenarioTest, CoinsWonInARaceAndSpentAfterItSurviveARestart)
{
  BootSave();
  Engine().StepFrame(1.0F / 60.0F);
  Platform::Scene& level = Engine().Scenes().CreateScene("Level01");
  CoinRace* race = level.CreateGameObject("Race").AddComponent<CoinRace>();
  TestSupport::SignalCounter<PlayerSave*> saved(GlobalEvents::OnPlayerSaved);
  for (int i = 0; i < 20; ++i)
  {
    Engine().StepFrame(1.0F / 60.0F);
  }
  // Mid-race: coins are counted but nothing is written while the race runs.
  EXPECT_EQ(Progress().Coins(), 10 + 15 + 15);
  EXPECT_EQ(saved.count, 0);
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  for (int i = 0; i < 20; ++i)
  {
    Engine().StepFrame(1.0F / 60.0F);
  }
  EXPECT_GT(race->frame, race->framesToRun);
  // Three hits (15 each), the podium (150): one pending save, then the podium's own.
  EXPECT_EQ(Progress().Coins(), 10 + 45 + 150);
  EXPECT_EQ(saved.count, 2);
  Progress().IncreaseLevel();
  EXPECT_TRUE(Progress().SpendCoins(LevelCalculator::GetUpgradeCostLevelCarSpeed(Progress().LevelCarSpeed())));
  Progress().IncreaseLevelCarSpeed();
  const std::string userId = Privacy().UserID();
  Singleton<PlayerSave>::Get(false)->SaveAll(false);

  RestartGame();
  TestSupport::SignalCounter<PlayerSave*> loaded(GlobalEvents::OnPlayerLoaded);
  BootSave();
  Engine().StepFrame(1.0F / 60.0F);
  EXPECT_EQ(loaded.count, 1);
  EXPECT_EQ(Progress().Coins(), 205 - 50);
  EXPECT_EQ(Progress().Level(), 2);
  EXPECT_EQ(Progress().LevelCarSpeed(), 2);
  EXPECT_EQ(Privacy().UserID(), userId);
  EXPECT_FALSE(m_log->Contains("[ERR]"));
}
}  // namespace
