#pragma once
// The real boot scene with its services on their local back ends, booted headless in a
// 540 x 960 window, for tests that play the screens as a player does: buttons are pressed
// with pointer events where they are on the screen, and frames are stepped. The save
// lives in memory, the services' files in a temporary folder of the test's own. Base is
// the gtest base (testing::Test, or TestWithParam<...>).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/SingletonConsoleLogger.h"
#include "data/DSGameProgress.h"
#include "data/MemoryFileSystem.h"
#include "data/PlayerSave.h"
#include "flow/Popup.h"
#include "flow/SingletonPopupManager.h"
#include "game/GameBoot.h"
#include "game/scenes/SceneTable.h"
#include "platform/runtime/InputSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "services/ServicesSettings.h"
#include "support/ScopedStaticState.h"

namespace TestSupport
{
template <class Base = testing::Test>
class ScreenScenarioOf : public Base
{
 protected:
  static constexpr float FRAME = 1.0F / 60.0F;

  ScreenScenarioOf()
  {
    folder = std::filesystem::temp_directory_path() / ("cannonhill-screen-scenario-" + std::to_string(::getpid()) +
                                                       "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Platform::Screen::SetSize(540, 960);
    input = &engine->AddSystem(std::make_unique<Platform::InputSystem>());
    Platform::UISystem::Of(*engine);
  }
  ~ScreenScenarioOf() override
  {
    engine->Quit();
    engine.reset();
    std::filesystem::remove_all(folder);
    Platform::Screen::SetSize(Platform::Screen::DEFAULT_WIDTH, Platform::Screen::DEFAULT_HEIGHT);
  }

  // Boots the game; _beforeStart runs once the save is loaded, before the first frame.
  // _adFillRate 0 means no advert is ever ready.
  void Boot(const std::function<void()>& _beforeStart = {}, float _adFillRate = 0.0F)
  {
    Morvel::ServicesSettings settings;
    settings.SetDataFolder(folder.string());
    settings.backend.installCrashHandler = false;
    settings.mobile.notifierProgram = "/nonexistent/notify-send";
    settings.mobile.region = Platform::IMobileServicesSdk::eRegion::NotInEEA;
    settings.mobile.ads.fillRate = _adFillRate;
    settings.mobile.ads.loadLatencySeconds = 0.5;
    settings.mobile.ads.rewardedSeconds = 1.0F;
    Morvel::GameBoot::AddBackends(*engine, settings);
    Morvel::SceneTable::RegisterAll(engine->Scenes(), {.SaveFileSystem = &files, .Services = true});
    engine->Scenes().LoadScene("Bootstrap");
    if (Morvel::SingletonConsoleLogger* console = Morvel::SingletonConsoleLogger::Get(false))
    {
      console->SetEnabled(false);
    }
    if (_beforeStart)
    {
      _beforeStart();
    }
    engine->StepFrame(FRAME);
  }

  void Seconds(float _seconds) { engine->StepFrames(static_cast<int>(_seconds / FRAME + 0.5F), FRAME); }

  // The current popup once it is shown and is a T (at most _seconds of frames).
  template <class T>
  T* UntilShown(float _seconds = 5.0F)
  {
    for (int frame = 0; frame < static_cast<int>(_seconds / FRAME); ++frame)
    {
      Morvel::SingletonPopupManager* popups = Morvel::SingletonPopupManager::Get(false);
      auto* popup = dynamic_cast<T*>(popups != nullptr ? popups->GetCurrentPopup() : nullptr);
      if (popup != nullptr && popup->GetStatus() == Morvel::Popup::eStatus::Shown)
      {
        return popup;
      }
      engine->StepFrame(FRAME);
    }
    return nullptr;
  }

  // A left click at the middle of the widget, as SDL reports the mouse: from the top-left.
  void Click(const Morvel::Popup& _popup, const char* _widget)
  {
    const auto* rect = _popup.Widget<Platform::RectTransform>(_widget);
    ASSERT_NE(rect, nullptr) << _widget;
    ClickAt(*rect);
  }
  void ClickAt(const Platform::RectTransform& _rect)
  {
    const auto corners = _rect.GetWorldCorners();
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
    engine->StepFrame(FRAME);
  }

  static bool Active(const Morvel::Popup& _popup, const char* _widget)
  {
    const auto* rect = _popup.Widget<Platform::RectTransform>(_widget);
    return rect != nullptr && rect->gameObject().activeInHierarchy();
  }

  static Morvel::DSGameProgress& Progress()
  {
    return *Morvel::Singleton<Morvel::PlayerSave>::Get(false)->Get<Morvel::DSGameProgress>();
  }

  ScopedStaticState<> state;
  std::filesystem::path folder;
  Morvel::MemoryFileSystem files;
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
  Platform::InputSystem* input = nullptr;
};
}  // namespace TestSupport
