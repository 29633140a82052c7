// The flow as a player meets it: the real boot scene with the services on their local
// back ends, booted headless, frames stepped. Where a start goes (the terms scene or the
// saved level), when the level is asked for and when the state changes, the race states
// turned into screens, the allowed adverts, and what a long pause does.

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/GlobalEvents.h"
#include "core/SingletonConsoleLogger.h"
#include "data/DSGameProgress.h"
#include "data/DSPrivacy.h"
#include "data/MemoryFileSystem.h"
#include "data/PlayerSave.h"
#include "flow/SingletonFlowManager.h"
#include "flow/SingletonSceneLoader.h"
#include "game/GameBoot.h"
#include "game/scenes/SceneTable.h"
#include "platform/runtime/Runtime.h"
#include "race/SingletonGameManager.h"
#include "services/ServicesSettings.h"
#include "services/SingletonServiceAds.h"
#include "services/SingletonServicesInitialiser.h"
#include "support/LogRecorder.h"
#include "support/ScopedStaticState.h"

namespace
{
using namespace Morvel;
using Region = Platform::IMobileServicesSdk::eRegion;

constexpr float FRAME = 1.0F / 60.0F;

struct StateAt
{
  eFlowState State = eFlowState::None;
  double Time = 0.0;
  std::string ActiveScene;
};

class FlowScenario : public ::testing::Test
{
 protected:
  FlowScenario()
  {
    folder = std::filesystem::temp_directory_path() / ("cannonhill-flow-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  ~FlowScenario() override
  {
    GlobalEvents::OnSignalFlowStateChange.Unregister(StateListener());
    if (owned)
    {
      owned->Quit();
      owned.reset();
    }
    std::filesystem::remove_all(folder);
  }

  SignalDelegate<eFlowState> StateListener()
  {
    return SignalDelegate<eFlowState>::FromFunction(
        this, "FlowScenario.OnState",
        [this](const eFlowState& _state)
        {
          const Platform::Scene* active = engine.Scenes().GetActiveScene();
          states.push_back({_state, Platform::Time::realtimeSinceStartup(), active != nullptr ? active->name() : ""});
        });
  }

  // Boots the game; _beforeStart runs after every boot component woke (the save is
  // loaded) and before any has started.
  void Boot(Region _region, const std::function<void()>& _beforeStart = {}, int _regionCheckFrames = 3)
  {
    ServicesSettings settings;
    settings.SetDataFolder(folder.string());
    settings.backend.installCrashHandler = false;
    settings.mobile.notifierProgram = "/nonexistent/notify-send";
    settings.mobile.region = _region;
    settings.mobile.regionCheckFrames = _regionCheckFrames;
    GlobalEvents::OnSignalFlowStateChange.Register(StateListener());
    GameBoot::AddBackends(engine, settings);
    SceneTable::RegisterAll(engine.Scenes(), {.SaveFileSystem = &files, .Services = true});
    engine.Scenes().LoadScene("Bootstrap");
    if (SingletonConsoleLogger* console = SingletonConsoleLogger::Get(false))
    {
      console->SetEnabled(false);
    }
    if (_beforeStart)
    {
      _beforeStart();
    }
    engine.StepFrame(FRAME);
    startedAt = Platform::Time::realtimeSinceStartup();
  }

  void Seconds(float _seconds) { engine.StepFrames(static_cast<int>(_seconds / FRAME + 0.5F), FRAME); }
  // Frames until the flow reaches _state (at most _seconds); whether it did.
  bool Until(eFlowState _state, float _seconds = 3.0F)
  {
    for (int frame = 0; frame < static_cast<int>(_seconds / FRAME); ++frame)
    {
      if (Flow().FlowState() == _state)
      {
        return true;
      }
      engine.StepFrame(FRAME);
    }
    return Flow().FlowState() == _state;
  }

  static SingletonFlowManager& Flow() { return *SingletonFlowManager::Get(false); }
  static DSPrivacy& Privacy() { return *Singleton<PlayerSave>::Get(false)->Get<DSPrivacy>(); }
  static DSGameProgress& Progress() { return *Singleton<PlayerSave>::Get(false)->Get<DSGameProgress>(); }
  std::string ActiveScene() const
  {
    const Platform::Scene* active = engine.Scenes().GetActiveScene();
    return active != nullptr ? active->name() : "";
  }
  Platform::ManualClock& Clock() { return dynamic_cast<Platform::ManualClock&>(engine.Clock()); }
  // Moves real time on to the next whole second, so that a pause's length is exact.
  void ToWholeSecond()
  {
    const double now = Platform::Time::realtimeSinceStartup();
    Clock().Advance(std::ceil(now) - now);
    ASSERT_EQ(Platform::Time::realtimeSinceStartup(), std::ceil(now));
  }

  TestSupport::ScopedStaticState<> state;
  TestSupport::ScopedLogRecorder log;
  std::filesystem::path folder;
  MemoryFileSystem files;
  std::unique_ptr<Platform::Engine> owned = std::make_unique<Platform::Engine>();
  Platform::Engine& engine = *owned;
  std::vector<StateAt> states;
  double startedAt = 0.0;
};

TEST_F(FlowScenario, WithTheTermsAgreedTheSavedLevelIsAskedForAfterTheSplashAndEntersInGameOnceActive)
{
  Boot(Region::InEEA,
       []
       {
         Privacy().SetTermsAgreed(1);
         Progress().RaiseLevelTo(3);  // level 3 plays the second level scene
       });
  EXPECT_EQ(Flow().FlowState(), eFlowState::Boot);
  SingletonSceneLoader& loader = *SingletonSceneLoader::Get(false);
  // Nothing is asked for during the splash.
  while (Platform::Time::realtimeSinceStartup() - startedAt < SingletonFlowManager::SPLASH_DELAY_SECONDS - 0.02)
  {
    EXPECT_TRUE(loader.LoadingScenes().empty());
    engine.StepFrame(FRAME);
  }
  ASSERT_TRUE(Until(eFlowState::InGame));
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.front().State, eFlowState::Boot);
  ASSERT_EQ(states.back().State, eFlowState::InGame);
  // The state changed once the level was loaded and active, and not before the splash.
  EXPECT_EQ(states.back().ActiveScene, "Level02");
  EXPECT_GE(states.back().Time - startedAt, SingletonFlowManager::SPLASH_DELAY_SECONDS - 1e-6);
  EXPECT_EQ(states.size(), 2U);
  EXPECT_EQ(Flow().CurrentLevel(), 3);
  EXPECT_TRUE(SingletonGameManager::Exists());
}

TEST_F(FlowScenario, WithTheTermsRequiredTheStartGoesToTheTermsSceneAndTOSClosedToTheLevel)
{
  Boot(Region::InEEA);
  ASSERT_TRUE(Until(eFlowState::InTOS));
  EXPECT_EQ(ActiveScene(), "TOS");
  EXPECT_FALSE(SingletonSceneLoader::Get(false)->IsSceneLoadedOrLoading(eScenes::Level01));

  Privacy().SetTermsAgreed(1);
  SingletonServicesInitialiser::Get(false)->ConsentUpdated();
  Flow().TOSClosed();
  ASSERT_TRUE(Until(eFlowState::InGame));
  EXPECT_EQ(ActiveScene(), "Level01");

  // Outside the terms scene it does nothing.
  const size_t changes = states.size();
  Flow().TOSClosed();
  Seconds(1.0F);
  EXPECT_EQ(states.size(), changes);
  EXPECT_EQ(Flow().FlowState(), eFlowState::InGame);
}

TEST_F(FlowScenario, AnUnknownTermsStatusLetsTheLevelLoadAndOnlyThePlayButtonsCheckSendsItToTheTerms)
{
  // The region check answers long after the boot's level is asked for.
  Boot(Region::InEEA, {}, 100000);
  auto* initialiser = SingletonServicesInitialiser::Get(false);
  ASSERT_TRUE(Until(eFlowState::InGame));
  ASSERT_TRUE(initialiser->AreTermsAgreementUnknown());
  EXPECT_EQ(ActiveScene(), "Level01");

  EXPECT_TRUE(Flow().CheckTOS(true));
  ASSERT_TRUE(Until(eFlowState::InTOS));
  EXPECT_EQ(ActiveScene(), "TOS");
}

TEST_F(FlowScenario, RaceStatesBringTheirScreensAndTheBannerFollows)
{
  Boot(Region::NotInEEA);
  ASSERT_TRUE(Until(eFlowState::InGame));
  SingletonServiceAds* ads = SingletonServiceAds::Get(false);
  ASSERT_TRUE(ads->IsInitialised());
  EXPECT_FALSE(ads->IsBannerVisible());  // VIP: no banner

  // A game that allows banners shows one in the level and hides it for the race.
  ads->SetAllowedAds(true, false, true);
  Flow().LoadLevel(1);
  ASSERT_TRUE(Until(eFlowState::InGame));
  Seconds(0.3F);
  EXPECT_TRUE(ads->IsBannerVisible());
  SingletonGameManager::Get(false)->SetStarting();
  EXPECT_FALSE(ads->IsBannerVisible());

  // Every save load passes the VIP's allowed kinds again: the banner goes.
  ads->SetAllowedAds(true, false, true);
  ads->ShowBannerAd();
  ASSERT_TRUE(ads->IsBannerVisible());
  Singleton<PlayerSave>::Get(false)->LoadAll();
  EXPECT_FALSE(ads->IsBannerVisible());
}

struct PauseCase
{
  const char* Name;
  double Seconds;
  bool DuringAd;
  bool InStore;
  bool Reloads;
};

class FlowPause : public FlowScenario, public ::testing::WithParamInterface<PauseCase>
{
};

TEST_P(FlowPause, OnlyALongPauseInTheRaceOrGarageReloadsTheSaveAndTheLevel)
{
  const PauseCase& pause = GetParam();
  Boot(Region::NotInEEA);
  ASSERT_TRUE(Until(eFlowState::InGame));
  if (pause.InStore)
  {
    Flow().LoadStore();
    ASSERT_TRUE(Until(eFlowState::InStore));
  }
  Seconds(0.5F);
  // Another run wrote the save meanwhile: the reload must bring its coins.
  const int coinsBefore = Progress().Coins();
  if (pause.DuringAd)
  {
    GlobalEvents::OnSignalRewardedAdStarted.Invoke(1);
  }
  const size_t changes = states.size();
  log->Clear();
  ToWholeSecond();
  engine.SendApplicationPause(true);
  Progress().CollectCoins(50, "test");  // saved at once
  Clock().Advance(pause.Seconds);
  engine.SendApplicationPause(false);
  Seconds(1.0F);
  EXPECT_EQ(log->Count("reloading the save and the level"), pause.Reloads ? 1 : 0);
  if (pause.Reloads)
  {
    EXPECT_EQ(log->Count("**** LOADDATA ****"), 1);
    ASSERT_GT(states.size(), changes);
    EXPECT_EQ(states.back().State, eFlowState::InGame);
    EXPECT_EQ(Progress().Coins(), coinsBefore + 50);
  }
  else
  {
    EXPECT_EQ(states.size(), changes);
    EXPECT_EQ(log->Count("**** LOADDATA ****"), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Pauses, FlowPause,
                         ::testing::Values(PauseCase{"TenAndAHalfSecondsInTheRace", 10.5, false, false, true},
                                           PauseCase{"ExactlyTenSeconds", 10.0, false, false, false},
                                           PauseCase{"AMinuteDuringAnAdvert", 60.0, true, false, false},
                                           PauseCase{"AMinuteInTheStore", 60.0, false, true, false}),
                         [](const ::testing::TestParamInfo<PauseCase>& _info) { return _info.param.Name; });
}  // namespace
