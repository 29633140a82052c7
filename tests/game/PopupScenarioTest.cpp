// Screens over a race level, played with the mouse through the real input layer: the game
// boots through its boot scene, a menu is on screen, an offer with two buttons is shown
// over it (the menu pushed aside and kept), "No" does its work and leaves the offer up,
// "Yes" does its work and takes the offer away, and the menu comes back.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GlobalEvents.h"
#include "core/SingletonConsoleLogger.h"
#include "core/SingletonTimeManager.h"
#include "data/MemoryFileSystem.h"
#include "flow/PopupTemplates.h"
#include "flow/SingletonPopupManager.h"
#include "flow/SingletonSceneLoader.h"
#include "game/scenes/SceneTable.h"
#include "platform/runtime/InputSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "race/SingletonGameManager.h"
#include "support/LogRecorder.h"

namespace Morvel
{
// The offer: "Yes" takes it, "No" turns it down; either is written down.
class UI_PopupTestOffer : public Popup
{
 public:
  // Static, so the test can read the answers without holding the popup and after the shown copy is
  // destroyed. It outlives a test too, which is why the fixture clears it.
  static inline std::vector<std::string> s_answers;

 protected:
  void DeclareButtonActions() override
  {
    // The last argument decides whether the click also hides the popup: true for Yes, which ends
    // the offer, and false for No, which leaves it up for another click.
    RegisterButtonAction(
        Widget<Platform::Button>("Yes"), [] { s_answers.emplace_back("yes"); }, true);
    RegisterButtonAction(
        Widget<Platform::Button>("No"), [] { s_answers.emplace_back("no"); }, false);
  }
  void Shown() override {}
  void Hidden() override {}
};

// Has no actions, as its button is never clicked. Its own type is what lets the test recognise the
// menu by a cast when it comes back.
class UI_PopupTestMenu : public Popup
{
 protected:
  void DeclareButtonActions() override {}
  void Shown() override {}
  void Hidden() override {}
};
}  // namespace Morvel

namespace
{
using namespace Morvel;
using Json = nlohmann::ordered_json;
constexpr float FRAME = 1.0F / 60.0F;

// Turns a JSON layout into a prefab registered under the given path. The callback adds the popup
// class to the root, so one builder serves both the menu and the offer.
const Platform::Prefab& RegisterScreen(const std::string& _path, const Json& _json, PopupTemplates::AddPopup _add)
{
  std::vector<std::string> faults;
  // Shared ownership keeps the parsed screen alive inside the prefab's build function, which can
  // run long after this function has returned.
  auto screen =
      std::make_shared<const PopupScreen>(*PopupScreen::FromJson(_json, Platform::UITheme::Current(), faults));
  return Platform::Resources::RegisterPrefab(
      _path, [screen, _add](Platform::GameObject& _root) { PopupTemplates::Build(_root, *screen, _add); });
}

class PopupScenario : public ::testing::Test
{
 protected:
  // The members are already constructed when this body runs, so the engine exists but has no
  // systems or scenes yet. State shared by the whole process is reset first, so that nothing from
  // an earlier test reaches the scenes registered at the end.
  PopupScenario()
  {
    GlobalEvents::ResetForTests();
    SingletonTimeManager::ResetForTests();
    Singleton<>::ResetApplicationQuittingForTests();
    UI_PopupTestOffer::s_answers.clear();
    Platform::Screen::SetSize(540, 960);
    // The engine owns the input system; the pointer kept here is only good until the engine is
    // reset.
    input = &engine->AddSystem(std::make_unique<Platform::InputSystem>());
    Platform::UISystem::Of(*engine);
    // Saves go to the in-memory file system, so a test neither reads nor leaves files on disk. It
    // is passed by address and has to outlive the engine.
    SceneTable::RegisterAll(engine->Scenes(), {.SaveFileSystem = &files});
  }
  // The engine is destroyed here by hand, before the globals are reset, so whatever its teardown
  // does to them is undone for the next test. The quitting flag and the screen size would
  // otherwise carry over.
  ~PopupScenario() override
  {
    engine->Quit();
    engine.reset();
    GlobalEvents::ResetForTests();
    Singleton<>::ResetApplicationQuittingForTests();
    Platform::Screen::SetSize(Platform::Screen::DEFAULT_WIDTH, Platform::Screen::DEFAULT_HEIGHT);
  }

  // Adding a half rounds to the nearest frame: 0.1 seconds is 6 frames, even if the division comes
  // out a shade under 6 and would be cut to 5.
  void Seconds(float _seconds) { engine->StepFrames(static_cast<int>(_seconds / FRAME + 0.5F), FRAME); }

  // A left click at the middle of the widget, as SDL reports the mouse: from the top-left.
  void Click(const Popup& _popup, const char* _widget)
  {
    // Corners 0 and 2 are diagonal, so their mean is the centre. World y grows upwards and the
    // mouse's downwards: on the 960 high screen a centre at y 150 is clicked at 810.
    const auto corners = _popup.Widget<Platform::RectTransform>(_widget)->GetWorldCorners();
    const Platform::Vector3 middle = (corners[0] + corners[2]) * 0.5F;
    SDL_Event event{};
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<int>(middle.x);
    event.button.y = Platform::Screen::height() - static_cast<int>(middle.y);
    // Press and release are queued together and handled by the single frame below, so the caller
    // sees the popup right after the click, before a hide animation has run its course.
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
    {
      event.type = type;
      input->QueueEvent(event);
    }
    engine->StepFrame(FRAME);
  }

  // Declared first and so destroyed last: the recorder covers the building and the teardown of the
  // engine.
  TestSupport::ScopedLogRecorder log;
  MemoryFileSystem files;
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
  Platform::InputSystem* input = nullptr;
};

TEST_F(PopupScenario, AClickOnAnOfferOverARaceTakesItAwayAndTheMenuComesBack)
{
  engine->Scenes().LoadScene("Bootstrap");
  engine->StepFrame(FRAME);
  SingletonConsoleLogger::Get(false)->SetEnabled(false);
  // Half a second is 30 frames, time for the boot scene to bring up the level that the assertion
  // below expects.
  Seconds(0.5F);
  ASSERT_TRUE(SingletonGameManager::Exists()) << "the level is there";

  const Platform::Prefab& menu = RegisterScreen(
      "tests/screens/menu", Json::parse(R"({"layout": {"type": "group", "anchor": "stretch", "children": [
        {"type": "button", "name": "Garage", "text": "Garage", "anchor": "bottom", "offset": [0, 200], "size": [700, 160]}]}})"),
      [](Platform::GameObject& _root) -> Popup& { return *_root.AddComponent<UI_PopupTestMenu>(); });
  // The button names must match those the popup's actions look up. The button centres are 420
  // apart and each is 380 wide, which leaves a gap of 40, so a click on one centre cannot land on
  // the other.
  const Platform::Prefab& offer = RegisterScreen(
      "tests/screens/offer", Json::parse(R"({"popup": {"darkened": true, "show": "FadeIn", "hide": "FadeOut"},
        "layout": {"type": "panel", "size": [900, 700], "children": [
          {"type": "label", "name": "Question", "text": "Start on the cannon?", "anchor": "top", "offset": [0, -60], "size": [800, 120]},
          {"type": "button", "name": "Yes", "text": "YES", "anchor": "bottom", "offset": [-210, 60], "size": [380, 160]},
          {"type": "button", "name": "No", "text": "NO", "style": "Secondary", "anchor": "bottom", "offset": [210, 60], "size": [380, 160]}]}})"),
      [](Platform::GameObject& _root) -> Popup& { return *_root.AddComponent<UI_PopupTestOffer>(); });
  SingletonPopupManager& manager = *SingletonPopupManager::Get(false);
  Popup* menuTemplate = manager.AddDefinition(ePopup::Inventory, menu);
  Popup* offerTemplate = manager.AddDefinition(ePopup::StartFromLauncher, offer);
  ASSERT_NE(menuTemplate, nullptr);
  ASSERT_NE(offerTemplate, nullptr);

  // Shown by their templates: the game's own screens hold these types' first definitions.
  manager.Show(menuTemplate, false);
  // Six frames with the menu on screen before the offer comes over it.
  Seconds(0.1F);
  Popup* shownOffer = manager.Show(offerTemplate, true);
  // Gives the fade-in time to end, so that the status has settled at Shown before anything is
  // clicked.
  Seconds(0.5F);
  ASSERT_EQ(shownOffer->GetStatus(), Popup::eStatus::Shown);
  std::vector<std::string> buffered;
  for (const Popup* popup : manager.BufferedPopups())
  {
    buffered.push_back(popup->GetName());
  }
  EXPECT_EQ(buffered.size(), 2U) << "the background and the menu wait under the offer";

  Click(*shownOffer, "No");
  EXPECT_EQ(UI_PopupTestOffer::s_answers, std::vector<std::string>{"no"});
  EXPECT_EQ(shownOffer->GetStatus(), Popup::eStatus::Shown);

  // Taken before the click because the copy is destroyed once hidden; the raw pointer must not be
  // used after that, while the reference can still be tested.
  Platform::Ref<Popup> offerCopy(shownOffer);
  Click(*shownOffer, "Yes");
  EXPECT_EQ(UI_PopupTestOffer::s_answers, (std::vector<std::string>{"no", "yes"}));
  // Only one frame has passed since the click, so the fade-out is still running and the copy can
  // still be read.
  EXPECT_EQ(shownOffer->GetStatus(), Popup::eStatus::Hiding);
  Seconds(0.5F);
  EXPECT_FALSE(offerCopy) << "the offer's copy is gone";
  ASSERT_NE(dynamic_cast<UI_PopupTestMenu*>(manager.GetCurrentPopup()), nullptr);
  EXPECT_EQ(manager.GetCurrentPopup()->GetStatus(), Popup::eStatus::Shown);
  // One fewer than under the offer: the menu has left the waiting popups to become the current
  // one.
  EXPECT_EQ(manager.BufferedPopups().size(), 1U) << "the background still waits";
  // The darkening is given another half second to fade, since it may end later than the offer
  // itself.
  Seconds(0.5F);
  EXPECT_EQ(manager.DarkeningPanelAction(), SingletonPopupManager::eDarkeningPanelAction::None);
  EXPECT_FALSE(manager.m_darkeningPanel->gameObject().activeSelf()) << "the menu is not darkened";
  EXPECT_EQ(log->Count("[ERR]"), 0);
}
}  // namespace
