/*
 * Drives a popup through its status cycle. Show() sets Showing and activates the object,
 * OnEnable() starts the animation, and either the clip's event or Update() completes the step;
 * Hide() mirrors this and ends with the object inactive. The status is the shared state that
 * decides which calls count, so it changes before the object is switched on or off. Quitting runs
 * the remaining steps directly, without waiting for an animation.
 */
#include "flow/Popup.h"

#include <fmt/format.h>

#include "platform/anim/Animator.h"
#include "platform/runtime/Input.h"
#include "platform/ui/Button.h"

namespace Morvel
{
void Popup::SetStatus(eStatus _status)
{
  if (_status == m_status)
  {
    DebugUtils::LogError(fmt::format("The status is already set [{0}]", ToString(_status)), GetName());
  }
  DebugUtils::Log(
      fmt::format("Setting Status for '{0}' [{1}] -> [{2}]", GetName(), ToString(m_status), ToString(_status)),
      GetName());
  // Stored before the signal is raised, so a listener that calls GetStatus() already sees the new
  // value.
  m_status = _status;
  OnSignalStatusChanged.Invoke(PopupStatusChanged{this, _status});
}

void Popup::Awake()
{
  if (m_initialised)
  {
    DebugUtils::LogError("Already Awake?!?!", GetName());
  }
  m_initialised = false;
  m_animator = GetComponent<Platform::Animator>();
  if (m_showAnimStyleSelected == PopupShowAnims::NONE)
  {
    m_showAnimStyleSelected = m_showAnimStyleDefault;
  }
  if (m_hideAnimStyleSelected == PopupHideAnims::NONE)
  {
    m_hideAnimStyleSelected = m_hideAnimStyleDefault;
  }
  // A popup that Show() has already moved to Showing skips this, so waking up during a show does
  // not switch it off again.
  if (gameObject().activeSelf() && m_status == eStatus::Hidden)
  {
    DebugUtils::Log("Forcing the Popup to start as inactive ['" + GetName() + "']", GetName());
    gameObject().SetActive(false);
  }
  if (m_showAtStart)
  {
    Show();
  }
}

void Popup::Start()
{
  DeclareButtonActions();
  m_initialised = true;
}

void Popup::Show()
{
  if (IsVisible())
  {
    DebugUtils::LogWarning(fmt::format("Popup '{0}' already showing. Status: '{1}'", GetName(), ToString(m_status)),
                           GetName());
    return;
  }
  // Must come before SetActive(true): OnEnable() takes any status but Showing as a stray
  // activation, resets it to Hidden and switches the object off.
  SetStatus(eStatus::Showing);
  gameObject().SetActive(true);
  HighlightButton(nullptr);
  Setup();
}

void Popup::OnEnable()
{
  DebugUtils::Log("Popup OnEnable [" + GetName() + "]", GetName());
  if (m_status != eStatus::Showing)
  {
    DebugUtils::LogError("[" + GetName() + "] Expected showing, but found " + ToString(m_status), GetName());
    m_status = eStatus::Hidden;
    gameObject().SetActive(false);
    return;
  }
  PlayShowStyle();
}

void Popup::PlayShowStyle()
{
  m_showAnimPlaying = m_showAnimStyleSelected;
  const bool none = m_showAnimPlaying == PopupShowAnims::NONE;
  // Without an animator a styled show falls back to NONE. For example, FadeIn finds no animator,
  // m_showAnimPlaying becomes NONE, and Update() then calls ANIM_EVENT_Shown() itself.
  if (!PlayState(none ? "visible" : ToString(m_showAnimPlaying)) && !none)
  {
    m_showAnimPlaying = PopupShowAnims::NONE;  // nothing would ever end the show
  }
  // A style chosen with SelectShowStyle() serves one show only.
  m_showAnimStyleSelected = m_showAnimStyleDefault;
}

void Popup::PlayHideStyle()
{
  m_hideAnimPlaying = m_hideAnimStyleSelected;
  const bool none = m_hideAnimPlaying == PopupHideAnims::NONE;
  if (!PlayState(none ? "invisible" : ToString(m_hideAnimPlaying)) && !none)
  {
    m_hideAnimPlaying = PopupHideAnims::NONE;
  }
  m_hideAnimStyleSelected = m_hideAnimStyleDefault;
}

bool Popup::PlayState(const char* _state)
{
  Platform::Animator* animator = m_animator.Get();
  if (animator == nullptr)
  {
    if (std::string_view(_state) != "visible" && std::string_view(_state) != "invisible")
    {
      DebugUtils::LogError(
          fmt::format("Popup '{0}' has no animator to play '{1}'; it changes at once", GetName(), _state), GetName());
    }
    return false;
  }
  animator->SetSpeed(m_animationSpeed);
  animator->Play(_state);
  return true;
}

void Popup::Update()
{
  if (m_status == eStatus::Showing && m_showAnimPlaying == PopupShowAnims::NONE)
  {
    ANIM_EVENT_Shown();
  }
  else if (m_status == eStatus::Hiding && m_hideAnimPlaying == PopupHideAnims::NONE)
  {
    ANIM_EVENT_Hidden();
  }
  // Tested after the block above, so a popup that became Shown in this same update already answers
  // the back key.
  if (m_status == eStatus::Shown && Platform::Input::backPressed())
  {
    if (Platform::Button* back = m_UIBackButton.Get())
    {
      back->onClick.Invoke();
    }
  }
}

void Popup::ANIM_EVENT_Shown()
{
  DebugUtils::Log("ANIM_EVENT_Shown [" + GetName() + "]", GetName());
  // Attached before Shown() runs, so an override of Shown() may call ActivateButton() or
  // DeactivateButton(), which refuse to work without listeners.
  AttachClickListeners();
  if (m_status == eStatus::Showing)
  {
    SetStatus(eStatus::Shown);
    Shown();
  }
}

void Popup::Hide()
{
  if (m_status == eStatus::Hiding || m_status == eStatus::Hidden)
  {
    DebugUtils::LogWarning(fmt::format("Popup '{0}' is already hiding. Status: '{1}'", GetName(), ToString(m_status)),
                           GetName());
    return;
  }
  SetStatus(eStatus::Hiding);
  PlayHideStyle();
  DetachClickListeners();
  Dismiss();
}

void Popup::ANIM_EVENT_Hidden()
{
  DebugUtils::Log("ANIM_EVENT_Hidden [" + GetName() + "]", GetName());
  // An end event that arrives in any other status, such as a second one after Hidden, changes
  // nothing.
  if (m_status != eStatus::Hiding)
  {
    return;
  }
  SetStatus(eStatus::Hidden);
  // The status is Hidden by now, so the OnDisable() this causes neither warns nor calls Hide().
  gameObject().SetActive(false);
  Hidden();
  if (m_clone)
  {
    Platform::Object::Destroy(&gameObject());
  }
}

void Popup::OnDisable()
{
  if (m_quitting)
  {
    return;
  }
  DebugUtils::Log("Popup OnDisable [" + GetName() + "]", GetName());
  if (m_status != eStatus::Hidden)
  {
    DebugUtils::LogWarning("[" + GetName() + "] Expected hidden, but found " + ToString(m_status), GetName());
  }
  if (IsVisible())
  {
    Hide();
  }
}

void Popup::OnApplicationQuit()
{
  // Makes a later OnDisable() return early, so shutting down does not begin a new hide.
  m_quitting = true;
  if (m_clickListenersAttached)
  {
    DetachClickListeners();
  }
  // A Shown popup passes through this block and the next, getting Dismiss() and then Hidden() in
  // one call. One that was already Hiding has had its Dismiss() and gets only Hidden().
  if (m_status == eStatus::Shown)
  {
    SetStatus(eStatus::Hiding);
    Dismiss();
  }
  if (m_status == eStatus::Hiding)
  {
    SetStatus(eStatus::Hidden);
    Hidden();
  }
}

bool Popup::ReceiveMessage(std::string_view _message)
{
  if (_message == "ANIM_EVENT_Shown")
  {
    ANIM_EVENT_Shown();
    return true;
  }
  if (_message == "ANIM_EVENT_Hidden")
  {
    ANIM_EVENT_Hidden();
    return true;
  }
  return false;
}
}  // namespace Morvel
