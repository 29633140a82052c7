#pragma once
// A run of the real game for scenario tests: the boot scene with its services on their
// local back ends, headless, on its own engine, save (in memory) and data folder, with
// the sound system and, in memory too, the desktop settings in use. Buttons are clicked
// with pointer events where they are on the screen; keys, the gamepad's Start and the
// window's own events are sent as SDL would.

#include <filesystem>
#include <memory>
#include <string>

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/SingletonConsoleLogger.h"
#include "data/DesktopSettingsSystem.h"
#include "data/MemoryFileSystem.h"
#include "flow/SingletonPauseManager.h"
#include "flow/SingletonPopupManager.h"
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
#include "race/SingletonGameManager.h"
#include "race/screens/UI_PopupPlay.h"
#include "services/ServicesSettings.h"
#include "support/LogRecorder.h"
#include "support/ScopedStaticState.h"

namespace GameTest
{
using namespace Morvel;

constexpr float FRAME = 1.0F / 60.0F;
constexpr uint32_t SEED = 7;
constexpr const char* SETTINGS_FOLDER = "/config/cannonhill";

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
    desktop = &engine.AddSystem(std::make_unique<DesktopSettingsSystem>(engine, DesktopSettingsSystem::Overrides{},
                                                                        settingsFiles, SETTINGS_FOLDER));
    desktop->Apply();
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
  MemoryFileSystem settingsFiles;
  Platform::Engine engine;
  Platform::InputSystem* input = nullptr;
  Platform::AudioSystem* audio = nullptr;
  DesktopSettingsSystem* desktop = nullptr;
  Platform::Window::EventState windowState;
};

}  // namespace GameTest
