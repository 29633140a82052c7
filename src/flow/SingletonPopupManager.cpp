/*
 * Moves popups on and off the screen and decides which one comes back when another goes. Show
 * settles the darkening panel, puts away the current popup, trims the buffer, makes the new popup
 * current and starts listening to its status. When that popup reports Hiding it stops being
 * current; when it reports Hidden the last buffered entry is shown, or else the popup beneath, and
 * failing both the panel fades out. m_currentPopup is the object on screen and m_currentSource is
 * what was asked for, and the two differ for clone popups.
 */
#include "flow/SingletonPopupManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Prefab.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Morvel
{
namespace
{
std::string NameOf(const Popup* _popup) { return _popup != nullptr ? _popup->GetName() : std::string("<none>"); }

// Null counts as dismissable, so a buffer entry whose popup is gone is dropped in a clean-up
// instead of being kept.
bool IsDismissable(const Popup* _popup)
{
  return _popup == nullptr || _popup->Dismissable() != ePopupDismissableType::NO;
}
}  // namespace

Platform::Transform* SingletonPopupManager::TemplatesHolder()
{
  // The holder is built on first use and then reused. It is switched off before its transform is
  // handed out, so a template is put under a parent that is already inactive.
  if (!m_templates)
  {
    // Inactive, so the templates kept for copying never wake or run.
    Platform::GameObject* holder = Platform::GameObject::Create("Popup templates", &transform());
    holder->SetActive(false);
    m_templates = holder;
  }
  return &m_templates->transform();
}

Popup* SingletonPopupManager::AddDefinition(ePopup _type, const Platform::Prefab& _template)
{
  Platform::GameObject* copy = _template.Instantiate(TemplatesHolder());
  auto* popup = copy != nullptr ? copy->GetComponent<Popup>() : nullptr;
  if (popup == nullptr)
  {
    DebugUtils::LogError("The template '" + _template.path() + "' for " + PopupName(_type) + " has no Popup", this);
  }
  // The definition is added even when popup is null. The type is then known but empty: OnAwake
  // reports it if it was added by then, and a Show by type logs an error and returns none.
  m_popups.push_back({_type, popup});
  return popup;
}

void SingletonPopupManager::AddDefinition(ePopup _type, Popup* _popup) { m_popups.push_back({_type, _popup}); }

void SingletonPopupManager::OnAwake()
{
  for (const PopupDefinition& definition : m_popups)
  {
    if (!definition.Popup)
    {
      DebugUtils::LogError("Popup associated to " + PopupName(definition.PopupType) + " is null!", this);
    }
  }
  if (m_bakgroundPopup != ePopup::NONE)
  {
    // This goes through the normal Show. If this popup is non-dismissable, later shows buffer it
    // whatever they pass as _preserveCurrent.
    Show(m_bakgroundPopup, true);
  }
}

void SingletonPopupManager::OnStart()
{
  DebugUtils::VerifyNotNull(m_darkeningPanel.Get(), this);
  DebugUtils::VerifyNotNull(m_gameCanvas.Get(), this);
}

void SingletonPopupManager::OnApplicationQuit()
{
  Singleton<SingletonPopupManager>::OnApplicationQuit();
  // A popup hidden during shutdown would otherwise report Hidden and lead to PopFromBuffer. The
  // popup beneath needs no such step, as ShowOver has already stopped listening to it.
  if (Popup* current = m_currentPopup.Get())
  {
    StopListeningTo(*current);
  }
}

// The first match wins, so a second definition of the same type is not reached by type. The
// pointer leads into m_popups and may go stale when a definition is added.
const SingletonPopupManager::PopupDefinition* SingletonPopupManager::FindDefinition(ePopup _type) const
{
  for (const PopupDefinition& definition : m_popups)
  {
    if (definition.PopupType == _type)
    {
      return &definition;
    }
  }
  return nullptr;
}

// Matches either the object on screen or what it was made from. For a clone popup both the
// template and its copy count, so asking for the template again does not make a second copy.
bool SingletonPopupManager::IsCurrent(const Popup* _popup) const
{
  return m_currentPopup && (m_currentPopup.Get() == _popup || m_currentSource.Get() == _popup);
}

bool SingletonPopupManager::IsShowing(ePopup _popupType) const
{
  const PopupDefinition* definition = FindDefinition(_popupType);
  const Popup* current = m_currentPopup.Get();
  // A popup that has reported Hiding is no longer in m_currentPopup, so the answer turns false
  // when the hide starts, not when it ends.
  return definition != nullptr && current != nullptr && current->IsVisible() && IsCurrent(definition->Popup.Get());
}

Popup* SingletonPopupManager::Show(ePopup _popupType, bool _preserveCurrent)
{
  const PopupDefinition* definition = FindDefinition(_popupType);
  if (definition == nullptr)
  {
    DebugUtils::LogError("[Show] Cannot find Popup of type " + PopupName(_popupType), this);
    return nullptr;
  }
  return Show(definition->Popup.Get(), _preserveCurrent);
}

Popup* SingletonPopupManager::Show(Popup* _popup, bool _preserveCurrent)
{
  if (_popup == nullptr)
  {
    DebugUtils::LogError("Attempting to show a null popup!", this);
    return nullptr;
  }
  Popup* current = m_currentPopup.Get();
  // Tested before the modal rule: asking again for a modal popup that is already up gives back
  // that popup, while asking for a different one gives none.
  if (current != nullptr && IsCurrent(_popup))
  {
    DebugUtils::LogWarning(fmt::format("Popup [{0}] already visible (Status: '{1}') - nothing to show",
                                       current->GetName(), ToString(current->GetStatus())),
                           this);
    return current;
  }
  // The refusal comes before anything has changed, so the buffer, the panel and the popup beneath
  // stay as they were.
  if (current != nullptr && current->IsModal())
  {
    return nullptr;
  }
  if (current != nullptr && !m_currentPopupDismissable)
  {
    // Set before the flag is first read, this has three effects: the current popup is buffered,
    // the popup beneath stays, and the dismissable entries already in the buffer stay too.
    _preserveCurrent = true;
  }
  if (!_preserveCurrent)
  {
    DropBeneath();
  }
  // The panel follows the popup about to be shown. When the old and the new popup both ask for it,
  // it stays up without fading out between them.
  if (_popup->HasDarkeningPanel())
  {
    ShowDarkeningPanel();
  }
  else
  {
    HideDarkeningPanel();
  }
  if (current != nullptr)
  {
    DismissCurrentPopup(_preserveCurrent);
  }
  // Runs after the dismissal, so a popup buffered just now is also above the target. With A and B
  // buffered and C current, showing A with preserve first gives A, B, C and then drops C, B and A,
  // leaving the buffer empty if B and C are dismissable.
  RemoveFromBufferUpTo(*_popup);
  if (!_preserveCurrent)
  {
    RemoveAllDismissableFromBuffer();
  }
  Popup* shown = MakeCurrent(*_popup);
  // By now the old popup has been dismissed, so a failed copy leaves no current popup, and
  // listeners are told so with null.
  if (shown == nullptr)
  {
    NothingOnScreen();
    return nullptr;
  }
  // Listening starts before Show so that a status change raised inside it is not missed. The
  // signal goes out last, after m_currentPopup has been filled in.
  ListenTo(*shown);
  shown->Show();
  OnSignalPopupOnScreen.Invoke(shown);
  return shown;
}

Popup* SingletonPopupManager::ShowOver(ePopup _popupType)
{
  const PopupDefinition* definition = FindDefinition(_popupType);
  if (definition == nullptr)
  {
    DebugUtils::LogError("[ShowOver] Cannot find Popup of type " + PopupName(_popupType), this);
    return nullptr;
  }
  Popup* current = m_currentPopup.Get();
  // One popup waits beneath at a time; over nothing (or over itself) it is a plain show.
  if (current == nullptr || current->IsModal() || m_beneath || IsCurrent(definition->Popup.Get()))
  {
    // Over a modal popup Show refuses. With a popup already beneath, the current one is buffered
    // and comes back before the one beneath does. Over itself, Show returns the popup that is
    // already up.
    return Show(definition->Popup.Get(), true);
  }
  // The popup beneath may hide by itself while it waits, and that must not bring up a buffered
  // popup. Since nobody listens to it from here on, RestoreBeneath checks whether it is still
  // visible.
  StopListeningTo(*current);
  m_beneath = current;
  m_beneathSource = m_currentSource;
  m_beneathDismissable = m_currentPopupDismissable;
  // Marks how high the buffer stood. With two entries the depth is 2: a third one, pushed later,
  // sits at index 2 and is popped first, then PopFromBuffer stops at size 2 and the popup beneath
  // returns.
  m_beneathDepth = m_popupsQueue.size();
  // With no current popup Show finds nothing to dismiss, and that is what leaves the old one on
  // screen.
  m_currentPopup.Reset();
  m_currentSource.Reset();
  Popup* shown = Show(definition->Popup.Get(), true);
  if (shown == nullptr)
  {
    RestoreBeneath();
  }
  return shown;
}

bool SingletonPopupManager::RestoreBeneath()
{
  Popup* beneath = m_beneath.Get();
  Platform::Ref<Popup> source = m_beneathSource;
  // Emptied before the signal below is raised, so a listener that calls ShowOver finds the place
  // beneath free.
  m_beneath.Reset();
  m_beneathSource.Reset();
  if (beneath == nullptr || !beneath->IsVisible())
  {
    return false;
  }
  m_currentPopup = beneath;
  m_currentSource = source;
  m_currentPopupDismissable = m_beneathDismissable;
  ListenTo(*beneath);
  if (!beneath->HasDarkeningPanel())
  {
    HideDarkeningPanel();
  }
  DebugUtils::Log("Popup [" + beneath->GetName() + "] is current again", this);
  OnSignalPopupOnScreen.Invoke(beneath);
  return true;
}

void SingletonPopupManager::DropBeneath()
{
  Popup* beneath = m_beneath.Get();
  m_beneath.Reset();
  m_beneathSource.Reset();
  if (beneath != nullptr && beneath->IsVisible())
  {
    // ShowOver has stopped listening to this popup, so its hide does not reach
    // OnPopupStatusChanged and pops nothing from the buffer.
    beneath->Hide();
  }
}

Popup* SingletonPopupManager::MakeCurrent(Popup& _popup)
{
  Popup* shown = &_popup;
  // A popup that is not a clone is shown itself. For a clone, both failures return before
  // m_currentPopup is set, so no half-made popup becomes current.
  if (_popup.Clone())
  {
    const Platform::Prefab* source = _popup.gameObject().GetPrefab();
    if (source == nullptr)
    {
      DebugUtils::LogError("Popup [" + _popup.GetName() + "] is a clone popup without a template to copy", this);
      return nullptr;
    }
    Platform::RectTransform* canvas = m_gameCanvas.Get();
    Platform::GameObject* copy = source->Instantiate(canvas != nullptr ? &canvas->transform() : nullptr);
    shown = copy != nullptr ? copy->GetComponent<Popup>() : nullptr;
    if (shown == nullptr)
    {
      DebugUtils::LogError("The copy of popup [" + _popup.GetName() + "] has no Popup", this);
      return nullptr;
    }
  }
  m_currentPopup = shown;
  // The source is what DismissCurrentPopup buffers. A copy is destroyed once hidden, so buffering
  // the copy would leave nothing to bring back.
  m_currentSource = &_popup;
  m_currentPopupDismissable = IsDismissable(&_popup);
  if (_popup.HasDarkeningPanel())
  {
    PlaceDarkeningPanelBehind(*shown);
  }
  return shown;
}

void SingletonPopupManager::PlaceDarkeningPanelBehind(Popup& _popup)
{
  Platform::CanvasGroup* panel = m_darkeningPanel.Get();
  // Sibling order counts within one parent, so a panel under a different parent is left where it
  // is.
  if (panel == nullptr || panel->transform().parent() != _popup.transform().parent())
  {
    return;
  }
  // Drawn in sibling order: the panel goes right under the popup, over everything else.
  panel->transform().SetAsLastSibling();
  // The order of the two calls matters: from A, panel, popup, B the first gives A, popup, B, panel
  // and this one gives A, B, panel, popup.
  _popup.transform().SetAsLastSibling();
}

void SingletonPopupManager::ListenTo(Popup& _popup) { _popup.OnSignalStatusChanged.Register(StatusListener()); }

void SingletonPopupManager::StopListeningTo(Popup& _popup)
{
  const auto listener = StatusListener();
  if (_popup.OnSignalStatusChanged.IsRegistered(listener))
  {
    _popup.OnSignalStatusChanged.Unregister(listener);
  }
}

void SingletonPopupManager::DismissCurrentPopup(bool _preserve)
{
  Popup* current = m_currentPopup.Get();
  if (current == nullptr)
  {
    DebugUtils::Log("Dismissing Popup, but nothing to dismiss", this);
    m_currentPopup.Reset();
    m_currentSource.Reset();
    return;
  }
  DebugUtils::Log(fmt::format("Dismissing Popup [{0}] - preserve: {1}", current->GetName(), _preserve), this);
  // Listening must end before Hide. Otherwise the hide would reach OnPopupStatusChanged, which
  // could bring up a buffered popup in the middle of the caller's own change. A caller that wants
  // one back calls PopFromBuffer itself, as Toggle does.
  StopListeningTo(*current);
  if (current->GetStatus() != Popup::eStatus::Hiding)
  {
    current->Hide();
  }
  if (_preserve && m_currentSource)
  {
    m_popupsQueue.push_back(m_currentSource);
  }
  m_currentPopup.Reset();
  m_currentSource.Reset();
}

bool SingletonPopupManager::PopFromBuffer()
{
  // What lies below the popup beneath waits for it to go first.
  const size_t floor = m_beneath ? std::min(m_beneathDepth, m_popupsQueue.size()) : 0;
  // The floor is capped because the buffer can shrink after ShowOver: with a depth of 3 and one
  // entry left it is 1, so that entry stays for later.
  while (m_popupsQueue.size() > floor)
  {
    Platform::Ref<Popup> entry = m_popupsQueue.back();
    m_popupsQueue.pop_back();
    if (!entry)
    {
      DebugUtils::LogError("Null popup found in the queue!", this);
      continue;  // dropped: the one below it comes back instead
    }
    // Preserve is passed so that Show leaves the rest of the buffer and the popup beneath alone.
    if (Show(entry.Get(), true) == nullptr)
    {
      m_popupsQueue.push_back(entry);  // refused by a modal popup: it waits its turn
    }
    return true;
  }
  return RestoreBeneath();
}

void SingletonPopupManager::OnPopupStatusChanged(const Popup::PopupStatusChanged& _change)
{
  Popup* popup = _change.Popup;
  DebugUtils::Log("Popup status changed: " + NameOf(popup) + " [" + ToString(_change.Status) + "]", this);
  // Between Hiding and Hidden the popup is no longer current but is still listened to, because
  // Hidden is what brings the next one up. A Show in that gap finds nothing to dismiss.
  if (_change.Status == Popup::eStatus::Hiding)
  {
    if (popup != nullptr && m_currentPopup.Get() == popup)
    {
      m_currentPopup.Reset();
      m_currentSource.Reset();
    }
    return;
  }
  if (_change.Status != Popup::eStatus::Hidden)
  {
    return;
  }
  if (popup != nullptr)
  {
    StopListeningTo(*popup);
  }
  if (popup != nullptr && m_currentPopup.Get() == popup)
  {
    const Platform::Engine* engine = Platform::Engine::TryCurrent();
    if (!IsApplicationQuitting() && (engine == nullptr || !engine->QuitRequested()))
    {
      DebugUtils::LogError("Popup status changed is current popup?!?!", this);
    }
    m_currentPopup.Reset();
    m_currentSource.Reset();
  }
  // Another popup may have become current while this one was hiding; then the buffer is left
  // alone.
  if (!m_currentPopup && !PopFromBuffer())
  {
    NothingOnScreen();
  }
}

Popup* SingletonPopupManager::Toggle(ePopup _popupType, bool _preserveCurrent)
{
  const PopupDefinition* definition = FindDefinition(_popupType);
  if (definition == nullptr)
  {
    DebugUtils::LogError("[Toggle] Cannot find Popup of type " + PopupName(_popupType), this);
    return nullptr;
  }
  return Toggle(definition->Popup.Get(), _preserveCurrent);
}

Popup* SingletonPopupManager::Toggle(Popup* _popup, bool _preserveCurrent)
{
  if (!IsCurrent(_popup))
  {
    return Show(_popup, _preserveCurrent);
  }
  // The popup is not buffered, so it does not return by itself. The result is null even when a
  // buffered popup has just come up in its place.
  DismissCurrentPopup(false);
  if (!PopFromBuffer())
  {
    NothingOnScreen();
  }
  return nullptr;
}

void SingletonPopupManager::ClearPopups(bool _forceNonDismissable)
{
  DebugUtils::Log("Clearing Popups", this);
  const Popup* current = m_currentPopup.Get();
  // Without force, a non-dismissable current popup ends the call before the buffer or the popup
  // beneath is touched.
  if (current != nullptr && !m_currentPopupDismissable)
  {
    if (!_forceNonDismissable)
    {
      return;
    }
    DebugUtils::LogError("Forcing Clear Popup, but current popup [" + current->GetName() + "] is non-dismissable",
                         this);
  }
  DismissCurrentPopup(false);
  // Done before PopFromBuffer, which then has no floor to keep to and nothing beneath to restore.
  DropBeneath();
  if (_forceNonDismissable)
  {
    m_popupsQueue.clear();
  }
  else
  {
    RemoveAllDismissableFromBuffer();
    if (PopFromBuffer())
    {
      return;
    }
  }
  NothingOnScreen();
}

void SingletonPopupManager::RemoveFromBufferUpTo(const Popup& _popup)
{
  size_t found = m_popupsQueue.size();
  for (size_t index = m_popupsQueue.size(); index-- > 0;)
  {
    if (m_popupsQueue[index].Get() == &_popup)
    {
      found = index;
      break;
    }
  }
  if (found == m_popupsQueue.size())
  {
    return;
  }
  DebugUtils::Log("Clearing buffered popups up to [" + _popup.GetName() + "]", this);
  // Erasing above found leaves found itself valid. With A, B, C, D buffered and B as the target, D
  // and C go if dismissable, then B is erased; a non-dismissable C would leave A, C.
  DropDismissableAbove(found + 1);
  DebugUtils::Log("Clearing target buffered popups [" + _popup.GetName() + "]", this);
  m_popupsQueue.erase(m_popupsQueue.begin() + static_cast<std::ptrdiff_t>(found));
}

void SingletonPopupManager::RemoveAllDismissableFromBuffer()
{
  DebugUtils::Log("Clearing all buffered popups", this);
  DropDismissableAbove(0);
}

void SingletonPopupManager::DropDismissableAbove(size_t _stop)
{
  // The entry at _stop is visited too: with four entries and a _stop of 2, indexes 3 and 2 are
  // checked. Going backwards means an erase does not shift the entries still to be visited.
  for (size_t index = m_popupsQueue.size(); index-- > _stop;)
  {
    const Popup* entry = m_popupsQueue[index].Get();
    if (!IsDismissable(entry))
    {
      DebugUtils::Log("Preserving buffered popups [" + NameOf(entry) + "]", this);
      continue;
    }
    DebugUtils::Log("Deleting buffered popups [" + NameOf(entry) + "]", this);
    m_popupsQueue.erase(m_popupsQueue.begin() + static_cast<std::ptrdiff_t>(index));
  }
}

std::vector<Popup*> SingletonPopupManager::BufferedPopups() const
{
  std::vector<Popup*> popups;
  for (const Platform::Ref<Popup>& entry : m_popupsQueue)
  {
    popups.push_back(entry.Get());
  }
  return popups;
}

void SingletonPopupManager::NothingOnScreen()
{
  HideDarkeningPanel();
  OnSignalPopupOnScreen.Invoke(nullptr);
}

void SingletonPopupManager::ShowDarkeningPanel()
{
  Platform::CanvasGroup* panel = m_darkeningPanel.Get();
  if (panel == nullptr)
  {
    return;
  }
  if (!panel->gameObject().activeSelf())
  {
    panel->gameObject().SetActive(true);
  }
  // The fade starts from the panel's present alpha, so showing it during a fade-out turns it round
  // without a jump. Raycasts are blocked at once, before the fade ends.
  m_darkeningPanelAction = eDarkeningPanelAction::Showing;
  panel->SetInteractable(false);
  panel->SetBlocksRaycasts(true);
}

void SingletonPopupManager::HideDarkeningPanel()
{
  Platform::CanvasGroup* panel = m_darkeningPanel.Get();
  if (panel == nullptr)
  {
    return;
  }
  m_darkeningPanelAction = eDarkeningPanelAction::Hiding;
  panel->SetInteractable(false);
  // Raycasts pass through as soon as the fade-out starts; Update switches the object off once
  // alpha reaches 0.
  panel->SetBlocksRaycasts(false);
}

void SingletonPopupManager::Update()
{
  Platform::CanvasGroup* panel = m_darkeningPanel.Get();
  if (panel == nullptr || m_darkeningPanelAction == eDarkeningPanelAction::None)
  {
    return;
  }
  // The fixed step's length as real seconds, not the frame's: the same pace at any frame rate.
  const float step = m_darkeningSpeed * Platform::Time::fixedDeltaTime();
  // With a speed of 1 and a fixed step of 0.25, alpha goes from 0 to 1 in four calls. Overshoot is
  // clamped: 0.9 would become 1.15 and is set to 1. Reaching either end sets the action to None,
  // so later calls return early.
  if (m_darkeningPanelAction == eDarkeningPanelAction::Hiding)
  {
    const float alpha = panel->alpha() - step;
    if (alpha <= 0.0F)
    {
      panel->SetAlpha(0.0F);
      m_darkeningPanelAction = eDarkeningPanelAction::None;
      panel->gameObject().SetActive(false);
      return;
    }
    panel->SetAlpha(alpha);
    return;
  }
  const float alpha = panel->alpha() + step;
  if (alpha >= 1.0F)
  {
    panel->SetAlpha(1.0F);
    m_darkeningPanelAction = eDarkeningPanelAction::None;
    return;
  }
  panel->SetAlpha(alpha);
}

SignalDelegate<Popup::PopupStatusChanged> SingletonPopupManager::StatusListener()
{
  // A new delegate is built on each call, so unregistering depends on two delegates bound to the
  // same method and object comparing equal.
  return SignalDelegate<Popup::PopupStatusChanged>::Bind<&SingletonPopupManager::OnPopupStatusChanged>(this);
}
}  // namespace Morvel
