// Pausing a race as a player does it: the real boot scene booted headless, Play clicked,
// the race driven by the computer cars, Escape (or the gamepad's Start, or the window
// losing the focus) pressed, frames stepped while the race stands still, and the pause
// screen's buttons clicked where they are on the screen.

#include <filesystem>
#include <memory>
#include <string>

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/SingletonConsoleLogger.h"
#include "data/MemoryFileSystem.h"
#include "flow/SingletonFlowManager.h"
#include "flow/SingletonPauseManager.h"
#include "flow/SingletonPopupManager.h"
#include "flow/UI_PopupPause.h"
#include "flow/UI_PopupQuit.h"
#include "game/GameBoot.h"
#include "game/replay/RaceTape.h"
#include "game/scenes/SceneTable.h"
#include "platform/audio/AudioSystem.h"
#include "platform/runtime/InputSystem.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Window.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "progression/UI_PopupStore.h"
#include "race/SingletonGameManager.h"
#include "race/screens/UI_PopupGameplay.h"
#include "race/screens/UI_PopupPlay.h"
#include "services/ServicesSettings.h"
#include "support/LogRecorder.h"
#include "support/ScopedStaticState.h"

namespace
{
using namespace Morvel;

constexpr float FRAME = 1.0F / 60.0F;
constexpr uint32_t SEED = 7;

// One run of the game from its boot scene, on its own engine and save.
class Game
{
 public:
  Game()
  {
    folder = std::filesystem::temp_directory_path() /
             fmt::format("cannonhill-pause-{}-{}-{}", ::getpid(),
                         ::testing::UnitTest::GetInstance()->current_test_info()->name(), ++runs);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Platform::Screen::SetSize(540, 960);
    Platform::Random::InitState(SEED);
    input = &engine.AddSystem(std::make_unique<Platform::InputSystem>());
    Platform::UISystem::Of(engine);
    audio = &engine.AddSystem(std::make_unique<Platform::AudioSystem>(Platform::AudioDeviceSettings{}));
    ServicesSettings settings;
    settings.SetDataFolder(folder.string());
    settings.backend.installCrashHandler = false;
    settings.mobile.notifierProgram = "/nonexistent/notify-send";
    settings.mobile.region = Platform::IMobileServicesSdk::eRegion::NotInEEA;
    settings.mobile.ads.fillRate = 0.0F;
    GameBoot::AddBackends(engine, settings);
    SceneTable::RegisterAll(engine.Scenes(), {.SaveFileSystem = &files, .Services = true});
    engine.Scenes().LoadScene("Bootstrap");
    if (SingletonConsoleLogger* console = SingletonConsoleLogger::Get(false))
    {
      console->SetEnabled(false);
    }
    engine.StepFrame(FRAME);
  }
  ~Game()
  {
    engine.Quit();
    std::filesystem::remove_all(folder);
    Platform::Screen::SetSize(Platform::Screen::DEFAULT_WIDTH, Platform::Screen::DEFAULT_HEIGHT);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  void Frames(int _count) { engine.StepFrames(_count, FRAME); }
  void Seconds(float _seconds) { Frames(static_cast<int>(_seconds / FRAME + 0.5F)); }

  Popup* Current() const
  {
    const SingletonPopupManager* popups = SingletonPopupManager::Get(false);
    return popups != nullptr ? popups->GetCurrentPopup() : nullptr;
  }
  // The current popup once it is shown and is a T (at most _seconds of frames).
  template <class T>
  T* UntilShown(float _seconds = 5.0F)
  {
    for (int frame = 0; frame < static_cast<int>(_seconds / FRAME); ++frame)
    {
      auto* popup = dynamic_cast<T*>(Current());
      if (popup != nullptr && popup->GetStatus() == Popup::eStatus::Shown)
      {
        return popup;
      }
      engine.StepFrame(FRAME);
    }
    return nullptr;
  }
  void Click(const Popup& _popup, const char* _widget)
  {
    const auto* rect = _popup.Widget<Platform::RectTransform>(_widget);
    ASSERT_NE(rect, nullptr) << _widget;
    const auto corners = rect->GetWorldCorners();
    const Platform::Vector3 middle = (corners[0] + corners[2]) * 0.5F;
    SDL_Event event{};
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<int>(middle.x);
    event.button.y = Platform::Screen::height() - static_cast<int>(middle.y);
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
    {
      event.type = type;
      input->QueueEvent(event);
    }
    engine.StepFrame(FRAME);
  }
  void Key(SDL_Scancode _code)
  {
    SDL_Event event{};
    event.key.keysym.scancode = _code;
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP})
    {
      event.type = type;
      input->QueueEvent(event);
    }
    engine.StepFrame(FRAME);
  }
  void PadStart()
  {
    SDL_Event event{};
    event.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    for (const Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP})
    {
      event.type = type;
      input->QueueEvent(event);
    }
    engine.StepFrame(FRAME);
  }
  // The window's own event, handled as the window handles it.
  void WindowEvent(Uint8 _event)
  {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = _event;
    Platform::Window::HandleWindowEvent(event, engine, windowState);
    engine.StepFrame(FRAME);
  }

  // Play pressed on the start screen, then frames until the race clock runs.
  bool StartRace()
  {
    UI_PopupPlay* play = UntilShown<UI_PopupPlay>();
    if (play == nullptr)
    {
      return false;
    }
    Click(*play, "Play");
    return UntilPlaying();
  }
  bool UntilPlaying()
  {
    for (int frame = 0; frame < 60 * 15; ++frame)
    {
      const SingletonGameManager* race = SingletonGameManager::TryGet();
      if (race != nullptr && race->GameState() == eGameState::Playing)
      {
        return true;
      }
      engine.StepFrame(FRAME);
    }
    return false;
  }

  // What a pause must not change: every car's place, the scores and the clock.
  static std::string RaceState()
  {
    const SingletonGameManager* race = SingletonGameManager::TryGet();
    if (race == nullptr)
    {
      return "no race";
    }
    std::string scores;
    for (const auto& [participant, score] : race->Scores().Scores())
    {
      scores += fmt::format("{} ", score);
    }
    return fmt::format("clock {} scores {}| {}", race->CurrentTimer(), scores, RaceTape::FinalPositions());
  }

  static SingletonPauseManager& Pause() { return *SingletonPauseManager::Get(false); }

  TestSupport::ScopedStaticState<> state;
  TestSupport::ScopedLogRecorder log;
  static inline int runs = 0;
  std::filesystem::path folder;
  MemoryFileSystem files;
  Platform::Engine engine;
  Platform::InputSystem* input = nullptr;
  Platform::AudioSystem* audio = nullptr;
  Platform::Window::EventState windowState;
};

class PauseScenario : public ::testing::Test
{
 protected:
  Game game;
};

TEST_F(PauseScenario, EscapeFreezesTheRaceUnderThePauseScreenAndEscapeLetsItGoOn)
{
  ASSERT_TRUE(game.StartRace());
  game.Seconds(2.0F);
  game.Key(SDL_SCANCODE_ESCAPE);
  ASSERT_NE(game.UntilShown<UI_PopupPause>(), nullptr);
  EXPECT_TRUE(Game::Pause().IsPaused());
  EXPECT_EQ(Platform::Time::timeScale(), 0.0F);
  EXPECT_TRUE(game.audio->GroupPaused(Platform::eAudioGroup::Effects));
  EXPECT_FALSE(game.audio->GroupPaused(Platform::eAudioGroup::Music));
  // The race screen stays up beneath, darkened.
  EXPECT_NE(dynamic_cast<UI_PopupGameplay*>(SingletonPopupManager::Get(false)->PopupBeneath()), nullptr);
  const std::string frozen = Game::RaceState();
  const double fixedTime = Platform::Time::fixedTime();
  game.Seconds(3.0F);
  EXPECT_EQ(Game::RaceState(), frozen) << "cars, scores and clock stand still";
  EXPECT_EQ(Platform::Time::fixedTime(), fixedTime) << "no physics step ran";
  EXPECT_EQ(SingletonGameManager::Get(false)->GameState(), eGameState::Playing);

  game.Key(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(Game::Pause().IsPaused());
  EXPECT_EQ(Platform::Time::timeScale(), 1.0F);
  EXPECT_FALSE(game.audio->GroupPaused(Platform::eAudioGroup::Effects));
  EXPECT_NE(game.UntilShown<UI_PopupGameplay>(), nullptr) << "the same race screen, current again";
  game.Seconds(1.0F);
  EXPECT_NE(Game::RaceState(), frozen) << "the race goes on";
  EXPECT_LT(SingletonGameManager::Get(false)->CurrentTimer(), 28.0F);
}

TEST(PauseComparison, ARacePausedAndResumedEndsWhereTheSameRaceWithoutAPauseDoes)
{
  std::string states[2];
  for (const bool pause : {false, true})
  {
    SCOPED_TRACE(pause ? "paused" : "not paused");
    Game game;
    ASSERT_TRUE(game.StartRace());
    game.Frames(150);
    if (pause)
    {
      game.Key(SDL_SCANCODE_ESCAPE);
      ASSERT_NE(game.UntilShown<UI_PopupPause>(), nullptr);
      game.Seconds(2.0F);
      UI_PopupPause* screen = game.UntilShown<UI_PopupPause>();
      ASSERT_NE(screen, nullptr);
      game.Click(*screen, "Resume");
    }
    else
    {
      game.Frames(1);  // the frame the resume click takes is a game frame too
    }
    game.Frames(300);
    states[pause ? 1 : 0] = Game::RaceState();
  }
  EXPECT_NE(states[0].find("; "), std::string::npos) << "cars on the road: " << states[0];
  EXPECT_EQ(states[1], states[0]);
}

TEST_F(PauseScenario, TheGamepadsStartPausesAndResumesAndTheWindowLosingFocusPauses)
{
  ASSERT_TRUE(game.StartRace());
  game.PadStart();
  ASSERT_NE(game.UntilShown<UI_PopupPause>(), nullptr);
  game.PadStart();
  EXPECT_FALSE(Game::Pause().IsPaused());
  ASSERT_NE(game.UntilShown<UI_PopupGameplay>(), nullptr);

  game.WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_TRUE(Game::Pause().IsPaused());
  EXPECT_EQ(Platform::Time::timeScale(), 0.0F);
  ASSERT_NE(game.UntilShown<UI_PopupPause>(), nullptr);
  game.WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_TRUE(Game::Pause().IsPaused()) << "the player resumes, not the window";
  game.Key(SDL_SCANCODE_ESCAPE);
  ASSERT_NE(game.UntilShown<UI_PopupGameplay>(), nullptr);
  game.WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_TRUE(Game::Pause().IsPaused());
}

TEST_F(PauseScenario, RestartPlaysTheLevelAgainFromTheStartOfItsRace)
{
  ASSERT_TRUE(game.StartRace());
  game.Seconds(3.0F);
  const Platform::Ref<SingletonGameManager> first(SingletonGameManager::Get(false));
  game.Key(SDL_SCANCODE_ESCAPE);
  UI_PopupPause* pause = game.UntilShown<UI_PopupPause>();
  ASSERT_NE(pause, nullptr);
  game.Click(*pause, "Restart");
  EXPECT_FALSE(Game::Pause().IsPaused());
  EXPECT_EQ(Platform::Time::timeScale(), 1.0F);
  for (int frame = 0; frame < 60 * 5 && first; ++frame)
  {
    game.Frames(1);
  }
  ASSERT_FALSE(first) << "a new level";
  // No Play press: the new level's race starts by itself.
  ASSERT_TRUE(game.UntilPlaying());
  EXPECT_NEAR(SingletonGameManager::Get(false)->CurrentTimer(), 30.0F, 0.1F);
  EXPECT_EQ(SingletonFlowManager::Get(false)->FlowState(), eFlowState::InGame);
}

TEST_F(PauseScenario, QuitGoesToTheStartScreenAndSettingsComeBackToThePause)
{
  ASSERT_TRUE(game.StartRace());
  const Platform::Ref<SingletonGameManager> race(SingletonGameManager::Get(false));
  game.Key(SDL_SCANCODE_ESCAPE);
  UI_PopupPause* pause = game.UntilShown<UI_PopupPause>();
  ASSERT_NE(pause, nullptr);
  game.Click(*pause, "Settings");
  UI_PopupStore* settings = game.UntilShown<UI_PopupStore>();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(Game::Pause().IsPaused());
  game.Key(SDL_SCANCODE_ESCAPE);  // the settings' back button
  pause = game.UntilShown<UI_PopupPause>();
  ASSERT_NE(pause, nullptr);
  EXPECT_TRUE(race) << "the same race, still frozen";
  EXPECT_EQ(Platform::Time::timeScale(), 0.0F);

  game.Click(*pause, "Quit");
  EXPECT_NE(game.UntilShown<UI_PopupPlay>(), nullptr);
  EXPECT_FALSE(race) << "the level was loaded again";
  EXPECT_EQ(SingletonGameManager::Get(false)->GameState(), eGameState::PressPlayToStart);
  EXPECT_FALSE(Game::Pause().IsPaused());
  EXPECT_EQ(Platform::Time::timeScale(), 1.0F);
}

TEST_F(PauseScenario, EscapeOnTheStartScreenAsksBeforeTheGameIsLeft)
{
  ASSERT_NE(game.UntilShown<UI_PopupPlay>(), nullptr);
  game.Key(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(Game::Pause().IsPaused()) << "nothing to pause before the race";
  UI_PopupQuit* question = game.UntilShown<UI_PopupQuit>();
  ASSERT_NE(question, nullptr);
  game.Key(SDL_SCANCODE_ESCAPE);  // Escape again: stay
  EXPECT_NE(game.UntilShown<UI_PopupPlay>(), nullptr);
  EXPECT_FALSE(game.engine.QuitRequested());
  game.Key(SDL_SCANCODE_ESCAPE);
  question = game.UntilShown<UI_PopupQuit>();
  ASSERT_NE(question, nullptr);
  game.Click(*question, "Stay");
  EXPECT_NE(game.UntilShown<UI_PopupPlay>(), nullptr);
  EXPECT_FALSE(game.engine.QuitRequested());
  game.Key(SDL_SCANCODE_ESCAPE);
  question = game.UntilShown<UI_PopupQuit>();
  ASSERT_NE(question, nullptr);
  game.Click(*question, "Quit");
  EXPECT_TRUE(game.engine.QuitRequested());
}
}  // namespace
