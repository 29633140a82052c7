/*
 * Runs the popup manager against popups built in code, one frame at a time. A PopupConfig is
 * captured by the prefab that RegisterTemplate makes, BuildPopup copies it onto a RecordingPopup,
 * and Boot hands the prefabs to the manager as definitions. The popups' callbacks land in one
 * static record that the fixture empties on construction and TakeRecord drains. Manager and
 * Current need a living manager, so Boot comes first; after that time moves only when the test
 * calls Frames or Seconds, or steps the engine itself.
 */
#pragma once
// Popups for the popup tests: a recording popup whose template is registered by path
// with the configuration a screen file would give it, two buttons "A" and "B" and a
// toggle "T" on it, and a fixture with the game canvas, the darkening panel, a background
// scene popup and the popup manager, on a headless engine with the input and interface
// systems. Every callback of every popup copy is appended to one record, as
// "<popup>:<callback>".

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/Popup.h"
#include "flow/SingletonPopupManager.h"
#include "platform/anim/Animator.h"
#include "platform/runtime/InputSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UISystem.h"
#include "support/LogRecorder.h"
#include "support/ScopedStaticState.h"

namespace PopupTest
{
using Morvel::ePopup;
using Morvel::ePopupDismissableType;
using Morvel::Popup;
using Morvel::SingletonPopupManager;

constexpr float FRAME = 1.0F / 60.0F;

// A static inside an inline function gives one vector for all source files and popup copies, so a
// clone the manager makes writes to the same place as its template. It is returned by reference
// because callers append, clear and swap it.
inline std::vector<std::string>& Record()
{
  static std::vector<std::string> record;
  return record;
}

// PopupConfig::declare names this type before its definition below.
class RecordingPopup;

// Filled with designated initializers, which must follow the order of declaration: moving a field
// breaks lists such as the background's name, clone, dismissable in Boot. The defaults give a
// dismissable clone without animation styles.
struct PopupConfig
{
  std::string name = "Popup";
  bool clone = true;
  ePopupDismissableType dismissable = ePopupDismissableType::YES;
  bool modal = false;
  bool darkened = false;
  Popup::PopupShowAnims show = Popup::PopupShowAnims::NONE;
  Popup::PopupHideAnims hide = Popup::PopupHideAnims::NONE;
  bool animator = true;
  bool closeButton = false;    // "B" closes it
  bool backKeyCloses = false;  // the back key presses the close button
  bool backButton = false;     // "A" is the back button
  // Registers the popup's actions (run in its start step).
  std::function<void(RecordingPopup&)> declare{};
};

class RecordingPopup : public Popup
{
 public:
  std::string label;
  // Called with the popup that is declaring its actions, so a copy registers on its own buttons
  // and not on its template's.
  std::function<void(RecordingPopup&)> declare;
  Platform::Ref<Platform::Button> a;
  Platform::Ref<Platform::Button> b;
  Platform::Ref<Platform::Toggle> t;
  // What CloseClicked hands back to the base class; the click is recorded whichever value this
  // has.
  bool closeAnswer = true;

  // A clone carries its template's label, so two copies of "Terms" both write "Terms:Setup" and
  // cannot be told apart in the record.
  void Note(const std::string& _what) { Record().push_back(label + ":" + _what); }
  // Public way in for declare functions, which run outside the class.
  void RegisterButton(Platform::Button* _button, std::function<void()> _callback, bool _hide)
  {
    RegisterButtonAction(_button, std::move(_callback), _hide);
  }
  void RegisterToggle(Platform::Toggle* _toggle, std::function<void(bool)> _callback)
  {
    RegisterToggleAction(_toggle, std::move(_callback));
  }

 protected:
  void DeclareButtonActions() override
  {
    // Calling an empty std::function throws, and most configs leave declare unset.
    if (declare)
    {
      declare(*this);
    }
  }
  void Setup() override { Note("Setup"); }
  void Dismiss() override { Note("Dismiss"); }
  bool CloseClicked() override
  {
    Note("CloseClicked");
    return closeAnswer;
  }
  void Shown() override { Note("Shown"); }
  void Hidden() override { Note("Hidden"); }
};

inline Platform::Button* AddButton(Platform::RectTransform& _parent, const char* _name, const Platform::Vector2& _at)
{
  Platform::RectTransform* rect = Platform::RectTransform::Create(_name, &_parent);
  rect->SetSizeDelta({400, 160});
  rect->SetAnchoredPosition(_at);
  rect->gameObject().AddComponent<Platform::Image>();
  return rect->gameObject().AddComponent<Platform::Button>();
}

// Fills _root as a screen's template does.
inline RecordingPopup* BuildPopup(Platform::GameObject& _root, const PopupConfig& _config)
{
  auto* rect = _root.AddComponent<Platform::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  _root.AddComponent<Platform::CanvasGroup>();
  if (_config.animator)
  {
    auto* animator = _root.AddComponent<Platform::Animator>();
    animator->LoadController("anim/popup");
    // Unscaled time keeps the animations moving while a test sets the time scale to zero.
    animator->SetUpdateMode(Platform::Animator::UpdateMode::UnscaledTime);
  }
  auto* popup = _root.AddComponent<RecordingPopup>();
  popup->label = _config.name;
  popup->declare = _config.declare;
  popup->m_clone = _config.clone;
  popup->m_dismissable = _config.dismissable;
  popup->m_isModal = _config.modal;
  popup->m_hasDarkeningPanel = _config.darkened;
  popup->m_showAnimStyleDefault = _config.show;
  popup->m_hideAnimStyleDefault = _config.hide;
  // The centres are 600 units apart and each button is 160 high, so A and B do not overlap.
  popup->a = AddButton(*rect, "A", {0, 300});
  popup->b = AddButton(*rect, "B", {0, -300});
  Platform::RectTransform* toggleRect = Platform::RectTransform::Create("T", rect);
  toggleRect->gameObject().AddComponent<Platform::Image>();
  popup->t = toggleRect->gameObject().AddComponent<Platform::Toggle>();
  if (_config.closeButton)
  {
    popup->m_closeButton = popup->b;
  }
  // Independent of closeButton: a config with only backKeyCloses sets the flag and leaves
  // m_closeButton unassigned.
  popup->m_shouldDismissOnAndroidBackButton = _config.backKeyCloses;
  if (_config.backButton)
  {
    popup->m_UIBackButton = popup->a;
  }
  return popup;
}

// The path comes from the name, "Terms" giving "tests/popups/Terms", so names must differ between
// templates. The lambda holds its own copy of the config, since the builder may run after the
// caller's has gone.
inline const Platform::Prefab& RegisterTemplate(const PopupConfig& _config)
{
  return Platform::Resources::RegisterPrefab("tests/popups/" + _config.name,
                                             [_config](Platform::GameObject& _root) { BuildPopup(_root, _config); });
}

class PopupFixture : public ::testing::Test
{
 protected:
  PopupFixture()
  {
    // The record is static and would otherwise still hold the previous test's callbacks.
    Record().clear();
    // The engine owns the system; this pointer is good only as long as that engine lives.
    input = &engine->AddSystem(std::make_unique<Platform::InputSystem>());
    ui = &Platform::UISystem::Of(*engine);
    ui->SetScreenSize({1080, 1920});
  }
  // Ends the engine before any member is destroyed, so its teardown still runs with the log
  // recorder, the state guard and the templates alive.
  ~PopupFixture() override { engine.reset(); }

  // The boot scene's screen part: the game canvas with the darkening panel and the
  // background (a scene popup), then the manager with a definition for each template.
  SingletonPopupManager& Boot(const std::vector<std::pair<ePopup, PopupConfig>>& _popups, bool _background = true)
  {
    Platform::Scene& scene = engine->Scenes().CreateScene("UI");
    Platform::GameObject& canvasObject = scene.CreateGameObject("GameCanvas");
    canvasObject.AddComponent<Platform::RectTransform>();
    canvas = canvasObject.AddComponent<Platform::Canvas>();
    Platform::RectTransform* panelRect = Platform::RectTransform::Create("Darkening", &canvas->rectTransform());
    panelRect->SetAnchors({0, 0}, {1, 1});
    panelRect->SetSizeDelta({0, 0});
    panelRect->gameObject().AddComponent<Platform::Image>()->SetColor({0, 0, 0, 0.6F});
    panel = panelRect->gameObject().AddComponent<Platform::CanvasGroup>();
    panel->SetAlpha(0.0F);
    panelRect->gameObject().SetActive(false);
    if (_background)
    {
      Platform::GameObject& backgroundObject = scene.CreateGameObject("Background");
      // Inactive while BuildPopup fills it, so the popup wakes with its settings and buttons in
      // place.
      backgroundObject.SetActive(false);
      backgroundObject.transform().SetParent(&canvas->transform(), false);
      // Not a clone, so the manager shows this very object and tests can compare pointers with
      // background.
      PopupConfig config{.name = "Background", .clone = false, .dismissable = ePopupDismissableType::NO};
      background = BuildPopup(backgroundObject, config);
      backgroundObject.SetActive(true);
    }

    Platform::GameObject& managerObject = scene.CreateGameObject("PopupManager");
    managerObject.SetActive(false);  // configured before it wakes, as the boot scene does
    auto* manager = managerObject.AddComponent<SingletonPopupManager>();
    manager->m_gameCanvas = &canvas->rectTransform();
    manager->m_darkeningPanel = panel;
    manager->m_darkeningSpeed = 2.0F;
    for (const auto& [type, config] : _popups)
    {
      // Keeps the source popup of each type, which tests pass to Show or compare with the copy on
      // screen.
      templates[type] = manager->AddDefinition(type, RegisterTemplate(config));
    }
    if (_background)
    {
      manager->AddDefinition(ePopup::Background, background);
      // Defining the type is not enough: this field tells the manager which popup to put up when
      // nothing else is there.
      manager->m_bakgroundPopup = ePopup::Background;
    }
    managerObject.SetActive(true);
    Frames(1);
    return *manager;
  }

  void Frames(int _count) { engine->StepFrames(_count, FRAME); }
  // Adding a half turns the cast's truncation into rounding: 0.5 seconds is 30 frames, even if the
  // division lands just under 30.
  void Seconds(float _seconds) { Frames(static_cast<int>(_seconds / FRAME + 0.5F)); }

  // Gives null for a null popup as well as for one of another class, so Current is null when
  // nothing is on screen.
  static RecordingPopup* AsRecording(Popup* _popup) { return dynamic_cast<RecordingPopup*>(_popup); }
  SingletonPopupManager& Manager() { return *SingletonPopupManager::Get(false); }
  RecordingPopup* Current() { return AsRecording(Manager().GetCurrentPopup()); }
  std::vector<std::string> TakeRecord()
  {
    std::vector<std::string> taken;
    taken.swap(Record());
    return taken;
  }
  int LogFaults() { return log->Count("[ERR]") + log->Count("[WARN]"); }
  // Only queues the press and the release; the caller must step a frame before looking for the
  // effect.
  void PressKey(SDL_Scancode _code)
  {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = _code;
    input->QueueEvent(event);
    event.type = SDL_KEYUP;
    input->QueueEvent(event);
  }

  // Declared first, so it is built before the log and the engine and destroyed after them.
  TestSupport::ScopedStaticState<> state;
  TestSupport::ScopedLogRecorder log;
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
  Platform::InputSystem* input = nullptr;
  Platform::UISystem* ui = nullptr;
  Platform::Canvas* canvas = nullptr;
  Platform::CanvasGroup* panel = nullptr;
  // Stays null when Boot is called without a background.
  RecordingPopup* background = nullptr;
  std::map<ePopup, Popup*> templates;
};
}  // namespace PopupTest
