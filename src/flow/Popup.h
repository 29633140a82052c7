#pragma once
// Popup: every screen of the game above the 3D scene (terms, privacy, play screen, race
// screen, level end, store, garage, the background) is a component derived from Popup
// on the root of a screen-interface tree. The popup manager shows one at a time.
//
// Status machine (each change is logged and raised on OnSignalStatusChanged):
//   Hidden  --Show()-->  Showing  --end of show animation-->  Shown
//   Showing/Shown  --Hide() or the object switched off-->  Hiding  --end of hide animation-->  Hidden
// Style NONE ends at once (in the popup's next frame); a styled show or hide ends when the
// animator's clip calls ANIM_EVENT_Shown / ANIM_EVENT_Hidden (assets/anim/popup.json).
// Shown attaches the click listeners, Hiding detaches them; Hidden switches the object
// off, and a clone (a copy the manager made of a template) destroys itself.
//
// How a screen is made (the screen is data and layout; the class only says what its
// buttons do):
//  1. Lay the screen out in a screen file, assets/screens/<name>.json: its "popup"
//     settings (clone, modal, dismissable, darkening panel, show and hide styles, which
//     button closes it and which one the back key presses) and its "layout", a tree of
//     kit widgets (panels, labels, buttons, toggles, counters, bars, images) placed by
//     anchors, sizes and columns, coloured by the theme (assets/ui/theme.json). See
//     platform/ui/kit/ScreenLayout.h for the widgets and assets/screens/README.md.
//  2. Derive the screen's class, UI_Popup<Name>, from Popup (or use UI_PopupBasic when
//     it has no buttons of its own), and wire its widgets by name once:
//        void DeclareButtonActions() override
//        {
//          RegisterButtonAction(Widget<Platform::Button>("Play"), [this] { OnPlay(); }, true);
//          RegisterToggleAction(Widget<Platform::Toggle>("Vibration"), [](bool _on) { ... });
//        }
//     and fill Shown() / Hidden() (and Setup() for what changes at each show).
//  3. Register the template with PopupTemplates::Register<UI_PopupName>("screens/name")
//     and give the manager a definition for its ePopup value
//     (SingletonPopupManager::AddDefinition). Show it with
//     SingletonPopupManager::Get(false)->Show(ePopup::Name, preserve).
//
// Actions are declared once, in the start step; registering later is refused. The back
// key (Escape) presses the back button only while the popup is Shown.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Signal.h"
#include "flow/ePopup.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/EnumNameTable.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"

namespace Platform
{
class Animator;
class Button;
class Toggle;
}  // namespace Platform

namespace Morvel
{
class ButtonHighligtable;
class PlayerSave;

class Popup : public Platform::Component
{
 public:
  enum class eStatus : int32_t
  {
    Hidden = 0,
    Showing = 1,
    Shown = 2,
    Hiding = 3
  };
  enum class PopupShowAnims : int32_t
  {
    NONE = 0,
    SlideInFromBottom = 1,
    FadeIn = 2
  };
  enum class PopupHideAnims : int32_t
  {
    NONE = 0,
    SlideOutToBottom = 1,
    FadeOut = 2
  };

  struct PopupStatusChanged
  {
    Morvel::Popup* Popup = nullptr;
    eStatus Status = eStatus::Hidden;
  };

  struct ButtonAction
  {
    std::function<void()> Action;
    bool HidePopupOnPress = false;
  };

  // Configuration, set by the screen's template.
  bool m_showAtStart = false;
  bool m_clone = true;  // the configured object is a template; each show makes a fresh copy
  ePopupDismissableType m_dismissable = ePopupDismissableType::YES;
  bool m_isModal = false;            // while current, requests to show another popup are refused
  bool m_hasDarkeningPanel = false;  // the manager darkens the screen behind it
  PopupShowAnims m_showAnimStyleDefault = PopupShowAnims::NONE;
  PopupHideAnims m_hideAnimStyleDefault = PopupHideAnims::NONE;
  float m_animationSpeed = 1.0F;
  bool m_shouldDismissOnAndroidBackButton = false;  // the back key presses the close button
  Platform::Ref<Platform::Button> m_closeButton;
  Platform::Ref<Platform::Button> m_UIBackButton;  // the button the back key presses

  bool Clone() const { return m_clone; }
  ePopupDismissableType Dismissable() const { return m_dismissable; }
  bool IsModal() const { return m_isModal; }
  bool HasDarkeningPanel() const { return m_hasDarkeningPanel; }

  void Show();
  void Hide();
  eStatus GetStatus() const { return m_status; }
  bool IsVisible() const { return m_status == eStatus::Showing || m_status == eStatus::Shown; }

  // Reconnect or disconnect one registered button while the click listeners are attached.
  void ActivateButton(Platform::Button* _button);
  void DeactivateButton(Platform::Button* _button);
  void HighlightButton(ButtonHighligtable* _button);
  ButtonHighligtable* HighlightedButton() const { return m_highlightedButton.Get(); }

  // Called by the animator at the end of the show and hide animations.
  void ANIM_EVENT_Shown();
  void ANIM_EVENT_Hidden();

  // The widget of the screen named _name (anywhere in the popup's tree, active or not)
  // that has a T, or none (reported).
  template <class T>
  T* Widget(std::string_view _name) const;

  Signal<PopupStatusChanged> OnSignalStatusChanged;

  // Component steps; subclasses that override one call this one.
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
  bool ReceiveMessage(std::string_view _message) override;

 protected:
  // Only here may actions be registered.
  virtual void DeclareButtonActions() = 0;
  // At every show, before the show animation.
  virtual void Setup() {}
  // When hiding starts.
  virtual void Dismiss() {}
  // The close button was pressed: true lets the popup hide.
  virtual bool CloseClicked() { return true; }
  virtual void Shown() = 0;
  virtual void Hidden() = 0;
  // While shown, when the save file has been loaded again.
  virtual void OnPlayerLoaded(PlayerSave* /*_save*/) {}

  void RegisterButtonAction(Platform::Button* _button, std::function<void()> _callback, bool _hidePopupOnPress);
  void RegisterToggleAction(Platform::Toggle* _toggle, std::function<void(bool)> _callback);
  // The styles of the next show and hide only; each goes back to its default after use.
  void SelectShowStyle(PopupShowAnims _style) { m_showAnimStyleSelected = _style; }
  void SelectHideStyle(PopupHideAnims _style) { m_hideAnimStyleSelected = _style; }

 private:
  void SetStatus(eStatus _status);
  void PlayShowStyle();
  void PlayHideStyle();
  // Plays _state on the animator; false when there is no animator to play it.
  bool PlayState(const char* _state);
  void AttachClickListeners();
  void DetachClickListeners();
  void AddClickListener(Platform::Button& _button, const ButtonAction& _action);
  const ButtonAction* FindAction(const Platform::Button* _button) const;
  void OnSignalPlayerLoaded(PlayerSave* const& _save);
  Platform::GameObject* FindWidgetObject(std::string_view _name, const std::string& _component) const;

  eStatus m_status = eStatus::Hidden;
  PopupShowAnims m_showAnimStyleSelected = PopupShowAnims::NONE;
  PopupHideAnims m_hideAnimStyleSelected = PopupHideAnims::NONE;
  // What the last show and hide actually played (NONE ends in the next frame).
  PopupShowAnims m_showAnimPlaying = PopupShowAnims::NONE;
  PopupHideAnims m_hideAnimPlaying = PopupHideAnims::NONE;
  Platform::Ref<ButtonHighligtable> m_highlightedButton;
  Platform::Ref<ButtonHighligtable> m_prevHighlightedButton;
  std::vector<std::pair<Platform::Ref<Platform::Button>, ButtonAction>> m_buttonActions;
  std::vector<std::pair<Platform::Ref<Platform::Toggle>, std::function<void(bool)>>> m_toggleActions;
  bool m_initialised = false;
  bool m_clickListenersAttached = false;
  bool m_quitting = false;
  Platform::Ref<Platform::Animator> m_animator;
};

constexpr auto NameTable(Popup::eStatus)
{
  using enum Popup::eStatus;
  return Platform::EnumNameTable<Popup::eStatus>::Of(
      {{Hidden, "Hidden"}, {Showing, "Showing"}, {Shown, "Shown"}, {Hiding, "Hiding"}});
}
// The style names are those of the screen files and the animator's states.
constexpr auto NameTable(Popup::PopupShowAnims)
{
  using enum Popup::PopupShowAnims;
  return Platform::EnumNameTable<Popup::PopupShowAnims>::Of(
      {{NONE, "NONE"}, {SlideInFromBottom, "SlideInFromBottom"}, {FadeIn, "FadeIn"}});
}
constexpr auto NameTable(Popup::PopupHideAnims)
{
  using enum Popup::PopupHideAnims;
  return Platform::EnumNameTable<Popup::PopupHideAnims>::Of(
      {{NONE, "NONE"}, {SlideOutToBottom, "SlideOutToBottom"}, {FadeOut, "FadeOut"}});
}
inline const char* ToString(Popup::eStatus _status) { return Platform::EnumName(_status, "Unknown"); }
inline const char* ToString(Popup::PopupShowAnims _style) { return Platform::EnumName(_style, "Unknown"); }
inline const char* ToString(Popup::PopupHideAnims _style) { return Platform::EnumName(_style, "Unknown"); }

template <class T>
T* Popup::Widget(std::string_view _name) const
{
  Platform::GameObject* object = FindWidgetObject(_name, TypeNames::SimpleNameOf<T>());
  T* widget = object != nullptr ? object->GetComponent<T>() : nullptr;
  if (object != nullptr && widget == nullptr)
  {
    DebugUtils::LogError("The widget '" + std::string(_name) + "' has no " + TypeNames::SimpleNameOf<T>(), GetName());
  }
  return widget;
}
}  // namespace Morvel
