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
#include "progression/UI_ChestKeys.h"
#include "race/SingletonGameManager.h"
#include "race/screens/UI_PopupGameplay.h"
#include "race/screens/UI_PopupPlay.h"
#include "services/ServicesSettings.h"
#include "support/LogRecorder.h"
#include "support/ScopedStaticState.h"

namespace
{
using namespace Morvel;
using Region = Platform::IMobileServicesSdk::eRegion;

constexpr float FRAME = 1.0F / 60.0F;

class ScreenFlow : public ::testing::Test
{
 protected:
  ScreenFlow()
  {
    folder = std::filesystem::temp_directory_path() / ("cannonhill-screens-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Platform::Screen::SetSize(540, 960);
    input = &engine.AddSystem(std::make_unique<Platform::InputSystem>());
    Platform::UISystem::Of(engine);
  }
  ~ScreenFlow() override
  {
    engine.Quit();
    std::filesystem::remove_all(folder);
    Platform::Screen::SetSize(Platform::Screen::DEFAULT_WIDTH, Platform::Screen::DEFAULT_HEIGHT);
  }

  void Boot(Region _region, const std::function<void()>& _beforeStart = {})
  {
    ServicesSettings settings;
    settings.SetDataFolder(folder.string());
    settings.backend.installCrashHandler = false;
    settings.mobile.notifierProgram = "/nonexistent/notify-send";
    settings.mobile.region = _region;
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
  }
  void Seconds(float _seconds) { engine.StepFrames(static_cast<int>(_seconds / FRAME + 0.5F), FRAME); }

  // The current popup once it is shown and is a T (at most _seconds of frames).
  template <class T>
  T* UntilShown(float _seconds = 5.0F)
  {
    for (int frame = 0; frame < static_cast<int>(_seconds / FRAME); ++frame)
    {
      SingletonPopupManager* popups = SingletonPopupManager::Get(false);
      auto* popup = dynamic_cast<T*>(popups != nullptr ? popups->GetCurrentPopup() : nullptr);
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
  static bool Active(const Popup& _popup, const char* _widget)
  {
    const auto* rect = _popup.Widget<Platform::RectTransform>(_widget);
    return rect != nullptr && rect->gameObject().activeInHierarchy();
  }

  static DSGameProgress& Progress() { return *Singleton<PlayerSave>::Get(false)->Get<DSGameProgress>(); }
  static DSPrivacy& Privacy() { return *Singleton<PlayerSave>::Get(false)->Get<DSPrivacy>(); }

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
  GlobalEvents::OnSignalChestCarRevealed.Register(SignalDelegate<eCarModels>::FromFunction(
      "test.revealed", [&](const eCarModels& _model) { revealed.push_back(_model); }));
  Seconds(3.0F);
  ASSERT_EQ(revealed.size(), 1U);
  EXPECT_TRUE(Active(*play, "Play"));
  EXPECT_EQ(Progress().Keys(), 0);
  EXPECT_TRUE(Progress().HasUnlockedCarModel(revealed.front()));
  Click(*play, "ChestKeys");
  EXPECT_EQ(Progress().SelectedCarModel(), revealed.front());
}
}  // namespace
