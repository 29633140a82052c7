// The screens of the game loop as a player meets them: the real boot scene with its
// services on their local back ends, booted headless, buttons pressed with pointer
// events where they are on the screen, frames stepped.

#include <filesystem>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/GlobalEvents.h"
#include "core/SingletonConsoleLogger.h"
#include "data/DSGameProgress.h"
#include "data/DSPrivacy.h"
#include "data/MemoryFileSystem.h"
#include "data/PlayerSave.h"
#include "data/SingletonGameStats.h"
#include "data/eCarModels.h"
#include "flow/SingletonFlowManager.h"
#include "flow/SingletonPopupManager.h"
#include "game/GameBoot.h"
#include "game/content/ScreenAutopilot.h"
#include "game/scenes/SceneTable.h"
#include "platform/runtime/InputSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/kit/UIImageBox.h"
#include "progression/UI_ChestKeys.h"
#include "progression/UI_Coins.h"
#include "progression/UI_PopupProgress.h"
#include "progression/UI_PopupStore.h"
#include "race/SingletonGameManager.h"
#include "race/SingletonVibrationManager.h"
#include "race/screens/UI_PopupGameplay.h"
#include "race/screens/UI_PopupPlay.h"
#include "services/ServicesSettings.h"
#include "services/SingletonServiceAds.h"
#include "services/UI_PopupPrivacy.h"
#include "support/LogRecorder.h"
#include "support/ScopedStaticState.h"

namespace
{
using namespace Morvel;
using Region = Platform::IMobileServicesSdk::eRegion;

// Every wait in these tests is counted in steps of this length, so simulated time doesn't depend
// on how fast the machine runs.
constexpr float FRAME = 1.0F / 60.0F;

// A test first calls Boot, then waits for a screen with UntilShown and presses its widgets with
// Click. Nothing moves between those calls, because the engine advances only when a helper or the
// test steps it. That is why a test can read state right after a click without racing the game.
class ScreenFlow : public ::testing::Test
{
 protected:
  ScreenFlow()
  {
    // The process id and the test name keep tests that run side by side out of each other's files.
    // A parameterised test's name contains a slash, so its folder is nested, which
    // create_directories copes with.
    folder = std::filesystem::temp_directory_path() / ("cannonhill-screens-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so files left by an earlier run could otherwise be read as this
    // run's data.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Platform::Screen::SetSize(540, 960);
    // The input system goes in before the UI system so that the UI reads the pointers of the same
    // frame.
    input = &engine.AddSystem(std::make_unique<Platform::InputSystem>());
    Platform::UISystem::Of(engine);
  }
  ~ScreenFlow() override
  {
    // The engine quits while the data folder given to the services still exists; the folder goes
    // afterwards. The screen size is static, so it is put back for the tests that follow.
    engine.Quit();
    std::filesystem::remove_all(folder);
    Platform::Screen::SetSize(Platform::Screen::DEFAULT_WIDTH, Platform::Screen::DEFAULT_HEIGHT);
  }

  // _beforeStart runs after the boot scene is loaded but before the first frame. The save can
  // already be reached then, and the start screen has not yet acted on it, so this is the place to
  // set up progress that the first screen must find.
  void Boot(Region _region, const std::function<void()>& _beforeStart = {})
  {
    ServicesSettings settings;
    settings.SetDataFolder(folder.string());
    settings.backend.installCrashHandler = false;
    settings.mobile.notifierProgram = "/nonexistent/notify-send";
    settings.mobile.region = _region;
    settings.mobile.ads.fillRate = 0.0F;  // no advert is ever ready: the screens must not wait for one
    GameBoot::AddBackends(engine, settings);
    // The player's save lives in the memory file system, so each test begins without saved
    // progress and leaves none behind.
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
  }
  // Adding a half rounds to the nearest frame: 0.1 s gives 6 frames even if the division lands
  // just below 6.
  void Seconds(float _seconds) { engine.StepFrames(static_cast<int>(_seconds / FRAME + 0.5F), FRAME); }

  // The current popup once it is shown and is a T (at most _seconds of frames).
  template <class T>
  T* UntilShown(float _seconds = 5.0F)
  {
    for (int frame = 0; frame < static_cast<int>(_seconds / FRAME); ++frame)
    {
      // The manager and its popup are looked up again on each pass, since either may be missing or
      // replaced after a step. The cast gives null for a popup of another type, which counts as
      // not there yet.
      SingletonPopupManager* popups = SingletonPopupManager::Get(false);
      auto* popup = dynamic_cast<T*>(popups != nullptr ? popups->GetCurrentPopup() : nullptr);
      // A popup of the right type in any other status is still waited for. The check comes before
      // the step, so a popup that is already shown is returned without using a frame.
      if (popup != nullptr && popup->GetStatus() == Popup::eStatus::Shown)
      {
        return popup;
      }
      engine.StepFrame(FRAME);
    }
    return nullptr;
  }

  // A left click at the middle of the widget, as SDL reports the mouse: from the top-left.
  void Click(const Popup& _popup, const char* _widget)
  {
    const auto* rect = _popup.Widget<Platform::RectTransform>(_widget);
    // A fatal assertion leaves only this helper, not the calling test, which goes on to its next
    // line.
    ASSERT_NE(rect, nullptr) << _widget;
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre.
    const Platform::Vector3 middle = (corners[0] + corners[2]) * 0.5F;
    SDL_Event event{};
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<int>(middle.x);
    // World y grows upwards and SDL's grows downwards: on the 960 pixel high screen a middle at y
    // 100 is sent as 860.
    event.button.y = Platform::Screen::height() - static_cast<int>(middle.y);
    // Press and release are both queued before the single step below, so a whole click takes one
    // frame.
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
    {
      event.type = type;
      input->QueueEvent(event);
    }
    engine.StepFrame(FRAME);
  }
  // Reads the state through the parents too, so a widget inside a hidden panel counts as inactive.
  // A name that isn't found also gives false.
  static bool Active(const Popup& _popup, const char* _widget)
  {
    const auto* rect = _popup.Widget<Platform::RectTransform>(_widget);
    return rect != nullptr && rect->gameObject().activeInHierarchy();
  }

  // Usable only once Boot has loaded the scene, because the lookup is dereferenced unchecked. It
  // returns the live object, so a test sees changes made by the screens without reloading.
  static DSGameProgress& Progress() { return *Singleton<PlayerSave>::Get(false)->Get<DSGameProgress>(); }
  static DSPrivacy& Privacy() { return *Singleton<PlayerSave>::Get(false)->Get<DSPrivacy>(); }

  // Members are destroyed in reverse order: the engine goes before the file system its scenes were
  // given, and the static state is restored last.
  TestSupport::ScopedStaticState<> state;
  TestSupport::ScopedLogRecorder log;
  std::filesystem::path folder;
  MemoryFileSystem files;
  Platform::Engine engine;
  Platform::InputSystem* input = nullptr;
};

TEST_F(ScreenFlow, TheThirdKeyOnTheStartScreenRevealsACarThatTheChestButtonSelects)
{
  Boot(Region::NotInEEA, [] { Progress().AddKey(); });  // 2 + 1: the third key
  ASSERT_EQ(Progress().Keys(), 3);
  UI_PopupPlay* play = UntilShown<UI_PopupPlay>();
  ASSERT_NE(play, nullptr);
  EXPECT_FALSE(Active(*play, "Play")) << "Play waits for the reveal";
  std::vector<eCarModels> revealed;
  // Registered before the wait, as a signal sent earlier would not be recorded.
  GlobalEvents::OnSignalChestCarRevealed.Register(SignalDelegate<eCarModels>::FromFunction(
      "test.revealed", [&](const eCarModels& _model) { revealed.push_back(_model); }));
  Seconds(3.0F);
  ASSERT_EQ(revealed.size(), 1U);
  EXPECT_TRUE(Active(*play, "Play"));
  // The reveal spends the three keys that paid for it.
  EXPECT_EQ(Progress().Keys(), 0);
  EXPECT_TRUE(Progress().HasUnlockedCarModel(revealed.front()));
  Click(*play, "ChestKeys");
  EXPECT_EQ(Progress().SelectedCarModel(), revealed.front());
}
TEST_F(ScreenFlow, TheSettingsSwitchesFlipTheSavedFlagsAndVibrateOnlyWhenSwitchedOn)
{
  Boot(Region::NotInEEA);
  ASSERT_NE(UntilShown<UI_PopupPlay>(), nullptr);
  SingletonFlowManager::Get(false)->LoadStore();
  UI_PopupStore* store = UntilShown<UI_PopupStore>();
  ASSERT_NE(store, nullptr);
  SingletonVibrationManager* vibration = SingletonVibrationManager::Get(false);
  ASSERT_TRUE(Progress().Vibration());
  // Only the difference from this count is compared, so vibrations from before the presses don't
  // matter.
  const int before = vibration->NumVibrations();
  // The rows build on each other: each press starts from the flags the previous one left, and
  // Vibrations is the running total. Switching vibration off adds none, switching it on adds one,
  // and the two presses on the effects switch leave it at one.
  const struct
  {
    const char* Widget;
    bool VibrationAfter;
    bool EffectsAfter;
    int Vibrations;
  } presses[] = {
      {"Vibration", false, true, 0},
      {"Vibration", true, true, 1},
      {"ImpactEffects", true, false, 1},
      {"ImpactEffects", true, true, 1},
  };
  for (const auto& press : presses)
  {
    SCOPED_TRACE(press.Widget);
    Click(*store, press.Widget);
    EXPECT_EQ(Progress().Vibration(), press.VibrationAfter);
    EXPECT_EQ(Progress().ImpactEffects(), press.EffectsAfter);
    EXPECT_EQ(vibration->NumVibrations() - before, press.Vibrations);
  }
  // The privacy screen opens above the settings and gives them back when done.
  Click(*store, "Privacy");
  UI_PopupPrivacy* privacy = UntilShown<UI_PopupPrivacy>();
  ASSERT_NE(privacy, nullptr);
  Click(*privacy, "Play");
  // A buffered screen comes back as a fresh copy.
  store = UntilShown<UI_PopupStore>();
  ASSERT_NE(store, nullptr);
  Click(*store, "Exit");
  EXPECT_NE(UntilShown<UI_PopupPlay>(), nullptr);
  EXPECT_EQ(SingletonFlowManager::Get(false)->FlowState(), eFlowState::InGame);
}

TEST_F(ScreenFlow, ANameTypedLongerThanTheLimitIsSavedAsItsFirstCharacters)
{
  Boot(Region::NotInEEA);
  UI_PopupPlay* play = UntilShown<UI_PopupPlay>();
  ASSERT_NE(play, nullptr);
  Click(*play, "SelectName");
  ASSERT_TRUE(Active(*play, "ChangeName"));
  // This local hides the fixture's input system of the same name; Click still uses the fixture's.
  Platform::InputField* input = play->Widget<Platform::InputField>("NameInput");
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->text(), "Player");
  // Typed text is appended, so the default "Player" has to be emptied first.
  input->SetText("");
  Click(*play, "NameInput");                         // the field takes the keyboard
  EXPECT_TRUE(input->AppendText("Maximilian1234"));  // 14 characters typed
  Click(*play, "ConfirmName");
  EXPECT_EQ(Progress().Name(), "Maximilian");
  EXPECT_EQ(play->Widget<Platform::Text>("PlayerName")->text(), "Maximilian");
  EXPECT_FALSE(Active(*play, "ChangeName"));
  // An empty name keeps the saved one.
  Click(*play, "SelectName");
  input->SetText("");
  Click(*play, "ConfirmName");
  EXPECT_EQ(Progress().Name(), "Maximilian");
}

TEST_F(ScreenFlow, PlayStartsTheCountdownAndTheClockShowsTheWholeSecondsLeft)
{
  Boot(Region::NotInEEA);
  UI_PopupPlay* play = UntilShown<UI_PopupPlay>();
  ASSERT_NE(play, nullptr);
  Click(*play, "Play");
  UI_PopupGameplay* race = UntilShown<UI_PopupGameplay>();
  ASSERT_NE(race, nullptr);
  SingletonGameManager* manager = SingletonGameManager::Get(false);
  // At most 600 frames, or ten seconds, so a countdown that never ends fails the assertion below
  // instead of hanging the test.
  for (int frame = 0; frame < 60 * 10 && manager->GameState() != eGameState::Playing; ++frame)
  {
    engine.StepFrame(FRAME);
  }
  ASSERT_EQ(manager->GameState(), eGameState::Playing) << "the countdown's end starts the race";
  EXPECT_EQ(race->ClockText(), "00:30");
  // Stopping just under 29.6 s tells rounding down from rounding to nearest: the clock must say
  // 00:29, where the nearest second would be 00:30.
  while (manager->CurrentTimer() > 29.6F)
  {
    engine.StepFrame(FRAME);
  }
  EXPECT_EQ(race->ClockText(), "00:29");
  EXPECT_EQ(race->Widget<Platform::Text>("Timer")->text(), "00:29");
}

TEST_F(ScreenFlow, AfterALostRaceTheCannonOfferShowsAndWithoutAnAdvertClosesItselfAndTheRaceStarts)
{
  Boot(Region::NotInEEA);
  GameStats lost;
  lost.Win = false;
  // The loss is recorded before Play is pressed, since the offer depends on the result of the last
  // race.
  SingletonGameStats::Get(false)->RegisterStats(lost);
  UI_PopupPlay* play = UntilShown<UI_PopupPlay>();
  ASSERT_NE(play, nullptr);
  Click(*play, "Play");
  std::vector<eGameState> states;
  GlobalEvents::OnSignalGameStateChange.Register(SignalDelegate<eGameState>::FromFunction(
      "test.states", [&](const eGameState& _state) { states.push_back(_state); }));
  Seconds(1.0F);
  ASSERT_GE(states.size(), 1U);
  // The comparison relies on the order of the enum's values: Starting or any state after it will
  // do.
  EXPECT_EQ(SingletonGameManager::Get(false)->GameState() >= eGameState::Starting, true);
  EXPECT_EQ(log->Count("No reward Ad found"), 1);
  EXPECT_FALSE(SingletonServiceAds::Get(false)->IsShowingRewardedAd()) << "no advert was played";
}

TEST_F(ScreenFlow, TwoHundredAndFiftyCoinsFlyExactlyTenCoinsAndTheTotalShowsAtOnce)
{
  Boot(Region::NotInEEA);
  UI_PopupPlay* play = UntilShown<UI_PopupPlay>();
  ASSERT_NE(play, nullptr);
  UI_Coins* coins = play->Widget<UI_Coins>("CoinsCounter");
  ASSERT_NE(coins, nullptr);
  Progress().CollectCoins(250, "");
  // Read without stepping a frame, so the total can't be waiting for the coins to land.
  EXPECT_EQ(coins->m_coinsText->text(), std::to_string(Progress().Coins()));
  GlobalEvents::OnSignalCoinCollected_Payload payload;
  payload.Num = 250;
  payload.ScreenPos = {100.0F, 100.0F, 0.0F};
  // The flight is driven by this signal, separately from the total changed above.
  GlobalEvents::OnSignalCoinCollected.Invoke(payload);
  Seconds(0.1F);
  EXPECT_EQ(coins->NumFlightsStarted(), 0) << "the first coin leaves after 0.2 s";
  // This makes 1.6 s in all, past the last of the ten delays at about 1.006 s, so an eleventh coin
  // would have had time to show up in the count.
  Seconds(1.5F);
  EXPECT_EQ(coins->NumFlightsStarted(), 10);
  EXPECT_EQ(UI_Coins::FlightDelays(3).size(), 3U);
  EXPECT_NEAR(UI_Coins::FlightDelays(10).back(), 1.006F, 0.002F);
}

// Start and End are positions among the four boxes, counted from 1, not level numbers. Losing
// level 4 shows boxes 3, 4, 5, 6, and the bar stays at 2, the box of level 4.
struct BarCase
{
  const char* Name;
  int Level;  // the progress level before the race
  bool Won;
  int Start;
  int End;
  std::vector<std::string> Boxes;
  bool Upgrades;
};

class ScreenFlowBar : public ScreenFlow, public ::testing::WithParamInterface<BarCase>
{
};

TEST_P(ScreenFlowBar, TheLevelEndBarRunsOverTheLevelsOfTheRun)
{
  const BarCase& bar = GetParam();
  Boot(Region::NotInEEA,
       [&]
       {
         // Progress is set as it stands after the race: winning level 2 raises the level to 2 and
         // then to 3, while a lost race leaves it alone.
         Progress().RaiseLevelTo(bar.Level);
         if (bar.Won)
         {
           Progress().IncreaseLevel();
         }
       });
  ASSERT_NE(UntilShown<UI_PopupPlay>(), nullptr);
  // The screen is opened directly, without running a race.
  SingletonPopupManager::Get(false)->Show(ePopup::Progress, false);
  UI_PopupProgress* progress = UntilShown<UI_PopupProgress>();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->BarStart(), bar.Start);
  EXPECT_EQ(progress->BarEnd(), bar.End);
  std::vector<std::string> boxes;
  for (const char* box : {"LevelA", "LevelA2", "LevelA3", "LevelB"})
  {
    boxes.push_back(progress->Widget<Platform::Text>(box)->text());
  }
  EXPECT_EQ(boxes, bar.Boxes);
  // Each box shows its level's picture, drawn from the level when the game was built.
  const char* const thumbnails[] = {"ThumbnailA", "ThumbnailA2", "ThumbnailA3", "ThumbnailB"};
  for (size_t box = 0; box < bar.Boxes.size(); ++box)
  {
    SCOPED_TRACE(thumbnails[box]);
    const auto* picture = progress->Widget<Platform::UIImageBox>(thumbnails[box]);
    ASSERT_NE(picture, nullptr);
    // The path is built with one leading zero, so box "4" expects level_04; this fits single-digit
    // levels only.
    EXPECT_EQ(picture->image->sprite().texture, "levels/thumbnails/level_0" + bar.Boxes[box]);
    EXPECT_EQ(picture->image->color(), Platform::Vector4{1.0F}) << "in its own colours";
  }
  EXPECT_EQ(Active(*progress, "Upgrades"), bar.Upgrades);
  EXPECT_EQ(Active(*progress, "UpgradesOnLevel4"), !bar.Upgrades);
  // No podium place in this race: no chest, continue at once, no key, no confetti.
  EXPECT_FALSE(Active(*progress, "CoinChest"));
  EXPECT_TRUE(Active(*progress, "Continue"));
  EXPECT_FALSE(Active(*progress, "KeyReward"));
  EXPECT_FALSE(Active(*progress, "Confetti"));
}

// The case names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Runs, ScreenFlowBar,
                         ::testing::Values(BarCase{"WinningLevelTwo", 2, true, 2, 3, {"1", "2", "3", "4"}, false},
                                           BarCase{"LosingLevelFour", 4, false, 2, 2, {"3", "4", "5", "6"}, true},
                                           BarCase{"WinningLevelOne", 1, true, 1, 2, {"1", "2", "3", "4"}, false}),
                         [](const ::testing::TestParamInfo<BarCase>& _info) { return _info.param.Name; });
}  // namespace
