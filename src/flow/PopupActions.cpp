// Popup: the actions its buttons and toggles run, the click listeners that connect them
// while the popup is shown, the highlighted button and the lookup of named widgets.

#include "core/GlobalEvents.h"
#include "flow/ButtonHighligtable.h"
#include "flow/Popup.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace Morvel
{
namespace
{
// Used for log text only. An empty std::function reports the type void here.
std::string CallbackTypeName(const std::type_info& _type) { return TypeNames::SimpleName(_type); }
}  // namespace

void Popup::RegisterButtonAction(Platform::Button* _button, std::function<void()> _callback, bool _hidePopupOnPress)
{
  // Start() sets this flag once DeclareButtonActions() has returned, which closes registration for
  // the rest of the popup's life unless Awake() runs again.
  if (m_initialised)
  {
    DebugUtils::LogError(
        "You can't register Button Actions after the initialisation phase! Use the DeclareButtonActions() to do so!",
        GetName());
    return;
  }
  if (_button == nullptr)
  {
    DebugUtils::LogError("Attempting to register button action to null button!", GetName());
    return;
  }
  // One action per button: the first registration wins and a second is reported and dropped.
  // FindAction() returns a single entry, so ActivateButton() could not tell two apart.
  if (const ButtonAction* registered = FindAction(_button))
  {
    DebugUtils::LogError("The action for button '" + _button->GetName() + "' is already been registered with '" +
                             CallbackTypeName(registered->Action.target_type()) + "'",
                         GetName());
    return;
  }
  m_buttonActions.emplace_back(_button, ButtonAction{std::move(_callback), _hidePopupOnPress});
}

void Popup::RegisterToggleAction(Platform::Toggle* _toggle, std::function<void(bool)> _callback)
{
  if (m_initialised)
  {
    DebugUtils::LogError(
        "You can't register Toggle Actions after the initialisation phase! Use the DeclareButtonActions() to do so!",
        GetName());
    return;
  }
  if (_toggle == nullptr)
  {
    DebugUtils::LogError("Attempting to register toggle action to null toggle!", GetName());
    return;
  }
  // Toggles have no lookup of their own like FindAction(), so the duplicate check walks the list
  // here.
  for (const auto& [toggle, registered] : m_toggleActions)
  {
    if (toggle.Get() == _toggle)
    {
      DebugUtils::LogError("The action for toggle '" + _toggle->GetName() + "' is already been registered with '" +
                               CallbackTypeName(registered.target_type()) + "'",
                           GetName());
      return;
    }
  }
  m_toggleActions.emplace_back(_toggle, std::move(_callback));
}

// The result points into m_buttonActions, so it holds only until another action is registered,
// since growing the vector may move its entries.
const Popup::ButtonAction* Popup::FindAction(const Platform::Button* _button) const
{
  for (const auto& [button, action] : m_buttonActions)
  {
    if (button.Get() == _button)
    {
      return &action;
    }
  }
  return nullptr;
}

// The listener holds its own copy of the action and refs to the popup and button rather than raw
// pointers. A click that comes after the popup is gone therefore finds an empty ref and does
// nothing.
void Popup::AddClickListener(Platform::Button& _button, const ButtonAction& _action)
{
  Platform::Ref<Popup> self(this);
  Platform::Ref<Platform::Button> button(&_button);
  _button.onClick.AddListener(
      [self, button, _action]
      {
        Popup* popup = self.Get();
        if (popup == nullptr)
        {
          return;
        }
        const std::string buttonName = button ? button->GetName() : std::string("<destroyed>");
        DebugUtils::Log("Popup CLICK '" + buttonName + "' [" + popup->GetName() + "]", popup->GetName());
        if (_action.Action)
        {
          _action.Action();
        }
        // The action may have destroyed the popup (a scene change) or already sent it away
        // (a screen it brought up took its place): ask again.
        if (_action.HidePopupOnPress && self && self->IsVisible())
        {
          self->Hide();
        }
      });
}

void Popup::AttachClickListeners()
{
  DebugUtils::Log("Popup AttachClickListeners [" + GetName() + "]", GetName());
  // Attaching twice would add a second listener to each button, and one click would then run its
  // action twice.
  if (m_clickListenersAttached)
  {
    DebugUtils::LogError("[" + GetName() + "] Attempting to Attach Click Listeners when already attached!", GetName());
    return;
  }
  m_clickListenersAttached = true;
  for (const auto& [button, action] : m_buttonActions)
  {
    if (Platform::Button* alive = button.Get())
    {
      // Buttons destroyed since registration are skipped; their entries stay in the list.
      AddClickListener(*alive, action);
    }
  }
  for (const auto& [toggle, callback] : m_toggleActions)
  {
    if (Platform::Toggle* alive = toggle.Get())
    {
      alive->onValueChanged.AddListener(callback);
    }
  }
  if (Platform::Button* close = m_closeButton.Get())
  {
    Platform::Ref<Popup> self(this);
    close->onClick.AddListener(
        [self]
        {
          // CloseClicked() is overridable and may destroy the popup, so the ref is tested once
          // before the call and again after it.
          if (self && self->CloseClicked() && self)
          {
            self->Hide();
          }
        });
    // The close button takes the back key only when no back button is set. Once assigned it is
    // kept, so later shows find it in place.
    if (m_shouldDismissOnAndroidBackButton && !m_UIBackButton)
    {
      m_UIBackButton = close;
    }
  }
  // The delegate is identified by this object and method, so DetachClickListeners() and
  // OnDestroy() can build an equal one to unregister it. Each attach registers it once, guarded by
  // the flag above.
  GlobalEvents::OnPlayerLoaded.Register(SignalDelegate<PlayerSave*>::Bind<&Popup::OnSignalPlayerLoaded>(this));
}

void Popup::DetachClickListeners()
{
  DebugUtils::Log("Popup DetachClickListeners [" + GetName() + "]", GetName());
  // Hide() during Showing arrives here before anything was attached. That is a normal path, so it
  // returns quietly; only the status Shown makes it an error.
  if (!m_clickListenersAttached)
  {
    if (m_status == eStatus::Shown)
    {
      DebugUtils::LogError("[" + GetName() + "] Attempting to Detach Click Listeners when not attached!", GetName());
    }
    return;
  }
  m_clickListenersAttached = false;
  for (const auto& [button, action] : m_buttonActions)
  {
    if (Platform::Button* alive = button.Get())
    {
      // No handle is kept for single listeners, so detaching clears the button's whole list.
      alive->onClick.RemoveAllListeners();
    }
  }
  for (const auto& [toggle, callback] : m_toggleActions)
  {
    if (Platform::Toggle* alive = toggle.Get())
    {
      alive->onValueChanged.RemoveAllListeners();
    }
  }
  if (Platform::Button* close = m_closeButton.Get())
  {
    close->onClick.RemoveAllListeners();
  }
  GlobalEvents::OnPlayerLoaded.Unregister(SignalDelegate<PlayerSave*>::Bind<&Popup::OnSignalPlayerLoaded>(this));
}

void Popup::OnDestroy()
{
  // Destroyed while shown (its scene went): its listener must not outlive it.
  const auto listener = SignalDelegate<PlayerSave*>::Bind<&Popup::OnSignalPlayerLoaded>(this);
  // OnDisable() may already have detached everything through Hide(), in which case the flag is
  // false and there is nothing left to unregister.
  if (m_clickListenersAttached && GlobalEvents::OnPlayerLoaded.IsRegistered(listener))
  {
    GlobalEvents::OnPlayerLoaded.Unregister(listener);
  }
  m_clickListenersAttached = false;
}

void Popup::OnSignalPlayerLoaded(PlayerSave* const& _save) { OnPlayerLoaded(_save); }

void Popup::ActivateButton(Platform::Button* _button)
{
  if (_button == nullptr)
  {
    DebugUtils::LogError("Attempting to activate null button!", GetName());
    return;
  }
  const ButtonAction* action = FindAction(_button);
  if (action == nullptr)
  {
    DebugUtils::LogError("The action for button '" + _button->GetName() + "' is not registered", GetName());
    return;
  }
  if (!m_clickListenersAttached)
  {
    DebugUtils::LogError("[" + GetName() + "] Attempting to Activate the button '" + _button->GetName() +
                             "' when Click Listeners are not attached!",
                         GetName());
    return;
  }
  // Clearing first keeps the button at one popup listener however often it is activated. Without
  // it, two calls in a row would make one click run the action twice.
  _button->onClick.RemoveAllListeners();
  AddClickListener(*_button, *action);
}

void Popup::DeactivateButton(Platform::Button* _button)
{
  if (_button == nullptr)
  {
    DebugUtils::LogError("Attempting to deactivate null button!", GetName());
    return;
  }
  if (FindAction(_button) == nullptr)
  {
    DebugUtils::LogError("The action for button '" + _button->GetName() + "' is not registered", GetName());
    return;
  }
  if (!m_clickListenersAttached)
  {
    DebugUtils::LogError("[" + GetName() + "] Attempting to Deactivate the button '" + _button->GetName() +
                             "' when Click Listeners are not attached!",
                         GetName());
    return;
  }
  // The action stays in m_buttonActions, so ActivateButton() can connect it again. The next
  // AttachClickListeners() does so too, which means a deactivation lasts for the current show
  // only.
  _button->onClick.RemoveAllListeners();
}

void Popup::HighlightButton(ButtonHighligtable* _button)
{
  // Two nulls also match, so the HighlightButton(nullptr) in Show() does nothing when no button
  // was highlighted.
  if (m_highlightedButton.Get() == _button)
  {
    return;
  }
  m_prevHighlightedButton = m_highlightedButton;
  // The old button is switched off before the new one is switched on, so at most one button is
  // highlighted by this popup at a time.
  if (ButtonHighligtable* previous = m_prevHighlightedButton.Get())
  {
    previous->SetHighlight(false);
  }
  m_highlightedButton = _button;
  if (_button != nullptr)
  {
    _button->SetHighlight(true);
  }
}

// Searches depth first with its own stack, starting at the popup's root. The first object with the
// name wins, whether or not it has the wanted component; _component only fills the log text, and
// Widget() reports a missing component.
Platform::GameObject* Popup::FindWidgetObject(std::string_view _name, const std::string& _component) const
{
  std::vector<const Platform::Transform*> open{&transform()};
  while (!open.empty())
  {
    const Platform::Transform* node = open.back();
    open.pop_back();
    if (node->gameObject().GetName() == _name)
    {
      return &node->gameObject();
    }
    const auto& children = node->children();
    // Pushed in reverse so that the first child is popped first. With children A and B the stack
    // gets B, then A, so A and everything below it is searched before B.
    open.insert(open.end(), children.rbegin(), children.rend());
  }
  DebugUtils::LogError("The screen has no widget '" + std::string(_name) + "' (" + _component + ")", GetName());
  return nullptr;
}
}  // namespace Morvel
