#pragma once
// SingletonPopupManager: shows one popup at a time, addressed by its ePopup value.
//
// A popup that is pushed aside can be kept in a buffer (a stack of what was asked to be
// shown: templates for clone popups); when the popup in front goes away on its own, the
// most recently buffered one comes back (a clone as a fresh copy). Showing without
// "preserve" empties the buffer of dismissable entries. A non-dismissable popup (the
// background) is always kept: it is buffered even when the next popup is shown without
// preserve, and only a forced ClearPopups drops it. While a modal popup is current every
// other show is refused (none is returned, nothing is logged).
//
// Clone popups are templates built once, inactive, under the manager; each show makes a
// copy under the game canvas, which destroys itself when hidden. The darkening panel, a
// canvas group over the game canvas, fades in behind popups that ask for it and out when
// none is left; it advances by the engine's fixed step length in real seconds each frame,
// so it fades at the same pace whatever the frame rate or the time scale.
//
// ShowOver puts a popup above the current one without taking that one away: it stays on
// screen and running beneath (the race screen under the pause screen keeps its countdown
// and clock where they were) until every popup shown above it has gone, and then it is
// the current popup again. Popups buffered while it waits come back before it does; a
// show without preserve, or ClearPopups, takes it away as well.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Signal.h"
#include "core/Singleton.h"
#include "flow/Popup.h"
#include "flow/ePopup.h"

namespace Platform
{
class CanvasGroup;
class Prefab;
class RectTransform;
}  // namespace Platform

namespace Morvel
{
class SingletonPopupManager : public Singleton<SingletonPopupManager>
{
 public:
  struct PopupDefinition
  {
    ePopup PopupType = ePopup::NONE;
    // The template of a clone popup, the scene object itself otherwise.
    Platform::Ref<Morvel::Popup> Popup;
  };

  enum class eDarkeningPanelAction : int32_t
  {
    None = 0,
    Showing = 1,
    Hiding = 2
  };

  // Configuration, set on the boot scene before the manager wakes.
  ePopup m_bakgroundPopup = ePopup::NONE;               // shown when the manager wakes
  Platform::Ref<Platform::RectTransform> m_gameCanvas;  // the parent of popup copies
  std::vector<PopupDefinition> m_popups;
  Platform::Ref<Platform::CanvasGroup> m_darkeningPanel;
  float m_darkeningSpeed = 1.0F;  // alpha per second

  // A definition of a clone popup: the template is built from _template, inactive, under
  // the manager (it never wakes; its configuration is read from it). Its popup, or none
  // (reported) when the template has no Popup on its root.
  Popup* AddDefinition(ePopup _type, const Platform::Prefab& _template);
  // A definition of a popup that is a scene object.
  void AddDefinition(ePopup _type, Popup* _popup);

  Popup* Show(ePopup _popupType, bool _preserveCurrent);
  Popup* Show(Popup* _popup, bool _preserveCurrent);
  // See the note at the top: the current popup stays on screen beneath this one.
  Popup* ShowOver(ePopup _popupType);
  // The popup waiting beneath the ones shown over it, or none.
  Popup* PopupBeneath() const { return m_beneath.Get(); }
  Popup* Toggle(ePopup _popupType, bool _preserveCurrent);
  Popup* Toggle(Popup* _popup, bool _preserveCurrent);
  void DismissCurrentPopup(bool _preserve);
  void ClearPopups(bool _forceNonDismissable);
  bool HasPopup() const { return static_cast<bool>(m_currentPopup); }
  // Whether the popup of that type (or a copy of it) is the current one, showing or shown.
  bool IsShowing(ePopup _popupType) const;
  Popup* GetCurrentPopup() const { return m_currentPopup.Get(); }

  // Raised with the new current popup after each show, and with none when no popup remains.
  Signal<Popup*> OnSignalPopupOnScreen;

  // What the buffer holds, bottom first (tests and diagnostics).
  std::vector<Popup*> BufferedPopups() const;
  eDarkeningPanelAction DarkeningPanelAction() const { return m_darkeningPanelAction; }

  void Update() override;
  void OnApplicationQuit() override;

 protected:
  void OnAwake() override;
  void OnStart() override;

 private:
  const PopupDefinition* FindDefinition(ePopup _type) const;
  bool IsCurrent(const Popup* _popup) const;
  Popup* MakeCurrent(Popup& _popup);
  void PlaceDarkeningPanelBehind(Popup& _popup);
  void ListenTo(Popup& _popup);
  void StopListeningTo(Popup& _popup);
  void OnPopupStatusChanged(const Popup::PopupStatusChanged& _change);
  SignalDelegate<Popup::PopupStatusChanged> StatusListener();
  // Brings back the most recently buffered popup; false when the buffer is empty.
  bool PopFromBuffer();
  void RemoveFromBufferUpTo(const Popup& _popup);
  void RemoveAllDismissableFromBuffer();
  // Walks the buffer from its last entry down to _stop (exclusive), dropping the dismissable entries.
  void DropDismissableAbove(size_t _stop);
  void ShowDarkeningPanel();
  void HideDarkeningPanel();
  void NothingOnScreen();
  // Makes the popup beneath current again; false when there is none (or it has gone).
  bool RestoreBeneath();
  // Hides the popup beneath and forgets it.
  void DropBeneath();
  Platform::Transform* TemplatesHolder();

  Platform::Ref<Popup> m_currentPopup;
  Platform::Ref<Popup> m_currentSource;
  bool m_currentPopupDismissable = true;
  std::vector<Platform::Ref<Popup>> m_popupsQueue;
  Platform::Ref<Popup> m_beneath;
  Platform::Ref<Popup> m_beneathSource;
  bool m_beneathDismissable = true;
  size_t m_beneathDepth = 0;  // how much of the buffer lies below it
  eDarkeningPanelAction m_darkeningPanelAction = eDarkeningPanelAction::None;
  Platform::Ref<Platform::GameObject> m_templates;
};

constexpr auto NameTable(SingletonPopupManager::eDarkeningPanelAction)
{
  using enum SingletonPopupManager::eDarkeningPanelAction;
  return Platform::EnumNameTable<SingletonPopupManager::eDarkeningPanelAction>::Of(
      {{None, "None"}, {Showing, "Showing"}, {Hiding, "Hiding"}});
}
inline const char* ToString(SingletonPopupManager::eDarkeningPanelAction _action)
{
  return Platform::EnumName(_action, "Unknown");
}
}  // namespace Morvel
