/*
 * Turns pointer happenings and typed input into callbacks on interface objects. A press is raycast
 * once, the objects that will take its later events are found by walking up from the hit, and they
 * are kept per pointer id until the release removes the entry. Drags use only that stored state,
 * while a release raycasts again to decide whether a click happened. A press also moves the
 * selection, and text and keys go to whatever is selected at that moment.
 */
#include "platform/ui/EventSystem.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IPointerHandlers.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIHierarchy.h"

namespace Platform
{
namespace
{
template <class Handler>
bool TakesEvent(const GameObject& _object)
{
  for (const auto& component : _object.GetAllComponents())
  {
    // Disabled handlers don't count, so the upward search passes an object whose only handler is
    // switched off and can settle on an ancestor.
    if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get()) != nullptr)
    {
      return true;
    }
  }
  return false;
}

// The first object from _start upwards with an enabled component taking Handler's callback.
template <class Handler>
GameObject* FindHandlerObject(GameObject* _start)
{
  for (Transform* current = _start != nullptr ? &_start->transform() : nullptr; current != nullptr;
       current = current->parent())
  {
    if (TakesEvent<Handler>(current->gameObject()))
    {
      return &current->gameObject();
    }
  }
  return nullptr;
}

// Calls _call on every enabled Handler of _object; a handler may switch others off or
// destroy them on the way, so each is checked again before its turn.
template <class Handler, class Call>
void Execute(GameObject* _object, Call _call)
{
  if (_object == nullptr)
  {
    return;
  }
  // Gathering the targets first means no handler runs while the component list is being iterated,
  // so a handler may add or remove components.
  std::vector<Ref<Component>> targets;
  for (const auto& component : _object->GetAllComponents())
  {
    if (dynamic_cast<Handler*>(component.get()) != nullptr)
    {
      targets.emplace_back(component.get());
    }
  }
  for (const Ref<Component>& target : targets)
  {
    Component* component = target.Get();
    if (component != nullptr && component->IsActiveAndEnabled())
    {
      _call(*dynamic_cast<Handler*>(component));
    }
  }
}
}  // namespace

std::vector<Graphic*> EventSystem::RaycastAll(const Vector2& _screen) const
{
  std::vector<Graphic*> hits;
  std::vector<Canvas*> canvases;
  UIHierarchy::SortedRootCanvases(m_engine, canvases);
  std::vector<Graphic*> graphics;
  // Roots come bottom first and graphics in draw order, so walking both backwards puts what is
  // drawn last at the front of hits, which RaycastTopmost relies on.
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas)
  {
    UIHierarchy::GraphicsInDrawOrder(**canvas, graphics);
    for (auto graphic = graphics.rbegin(); graphic != graphics.rend(); ++graphic)
    {
      Graphic& candidate = **graphic;
      if (candidate.raycastTarget() && CanvasGroup::AllowsRaycasts(candidate.gameObject()) &&
          candidate.ContainsScreenPoint(_screen))
      {
        hits.push_back(&candidate);
      }
    }
  }
  return hits;
}

GameObject* EventSystem::RaycastTopmost(const Vector2& _screen) const
{
  const std::vector<Graphic*> hits = RaycastAll(_screen);
  return hits.empty() ? nullptr : &hits.front()->gameObject();
}

bool EventSystem::IsPointerOverUI(std::int32_t _pointerId) const
{
  const auto found = m_pointers.find(_pointerId);
  // The answer comes from the press, not from the current position: it stays true when the pointer
  // slides off the element, and stays false when a press that began on empty space moves over one.
  return found != m_pointers.end() && found->second.raycastAtPress.Get() != nullptr;
}

void EventSystem::Process(const PointerInput& _input)
{
  switch (_input.phase)
  {
    case PointerPhase::Down:
      Down(_input);
      break;
    case PointerPhase::Drag:
      Drag(_input);
      break;
    case PointerPhase::Up:
      Up(_input);
      break;
  }
}

void EventSystem::Down(const PointerInput& _input)
{
  if (m_pointers.contains(_input.pointerId))
  {
    // A lost release (the window lost the mouse): finish the old press first.
    Up(PointerInput{_input.pointerId, PointerPhase::Up, m_pointers[_input.pointerId].lastPosition});
  }
  GameObject* hit = RaycastTopmost(_input.screenPosition);
  PointerState state;
  state.raycastAtPress = hit;
  state.press = FindHandlerObject<IPointerDownHandler>(hit);
  state.drag = FindHandlerObject<IDragHandler>(hit);
  state.click = FindHandlerObject<IPointerClickHandler>(hit);
  state.pressPosition = _input.screenPosition;
  state.lastPosition = _input.screenPosition;
  m_pointers[_input.pointerId] = state;

  PointerEventData data;
  data.pointerId = _input.pointerId;
  data.position = _input.screenPosition;
  data.pressPosition = _input.screenPosition;
  data.pointerPress = state.press;
  data.pointerCurrentRaycast = hit;
  Execute<IPointerDownHandler>(state.press.Get(), [&data](IPointerDownHandler& _h) { _h.OnPointerDown(data); });
  // The object that took the down decides the selection; the click target only stands in when
  // there was none.
  SelectFromPress(state.press ? state.press.Get() : state.click.Get());
}

void EventSystem::Drag(const PointerInput& _input)
{
  const auto found = m_pointers.find(_input.pointerId);
  if (found == m_pointers.end())
  {
    return;  // moving without a press: nothing holds it
  }
  PointerState& state = found->second;
  PointerEventData data;
  data.pointerId = _input.pointerId;
  data.position = _input.screenPosition;
  // Pressed at x 100 and dragged to 110, then 115, the deltas are 10 and 5, while pressPosition
  // stays at 100.
  data.delta = _input.screenPosition - state.lastPosition;
  data.pressPosition = state.pressPosition;
  data.pointerPress = state.press;
  state.lastPosition = _input.screenPosition;
  Execute<IDragHandler>(state.drag.Get(), [&data](IDragHandler& _h) { _h.OnDrag(data); });
}

void EventSystem::Up(const PointerInput& _input)
{
  const auto found = m_pointers.find(_input.pointerId);
  if (found == m_pointers.end())
  {
    return;
  }
  // Copied and erased before any callback, so the pointer already counts as released while
  // handlers run, and the copy stays valid whatever they do to the map.
  const PointerState state = found->second;
  m_pointers.erase(found);

  GameObject* hit = RaycastTopmost(_input.screenPosition);
  PointerEventData data;
  data.pointerId = _input.pointerId;
  data.position = _input.screenPosition;
  data.delta = _input.screenPosition - state.lastPosition;
  data.pressPosition = state.pressPosition;
  data.pointerPress = state.press;
  data.pointerCurrentRaycast = hit;
  Execute<IPointerUpHandler>(state.press.Get(), [&data](IPointerUpHandler& _h) { _h.OnPointerUp(data); });
  GameObject* clickTarget = state.click.Get();
  // The click target is searched again from the release point, so pressing a button's label that
  // takes no clicks itself and releasing over the button's background still clicks: both resolve
  // to the same object.
  if (clickTarget != nullptr && FindHandlerObject<IPointerClickHandler>(hit) == clickTarget)
  {
    Execute<IPointerClickHandler>(clickTarget, [&data](IPointerClickHandler& _h) { _h.OnPointerClick(data); });
  }
}

void EventSystem::SelectFromPress(GameObject* _pressed)
{
  // A pressed object without a Selectable, or with one that is not interactable, clears the
  // selection just like a press on nothing.
  const Selectable* selectable = _pressed != nullptr ? _pressed->GetComponent<Selectable>() : nullptr;
  SetSelected(selectable != nullptr && selectable->IsInteractable() ? _pressed : nullptr);
}

void EventSystem::SetSelected(GameObject* _object)
{
  GameObject* previous = m_selected.Get();
  if (previous == _object)
  {
    return;
  }
  // Changed before the callbacks, so code they trigger that reads selected() or sets the same
  // object again sees the new state. The old element is told first, which lets one edit end before
  // another begins.
  m_selected = _object;
  if (previous != nullptr)
  {
    for (Selectable* selectable : previous->GetComponents<Selectable>())
    {
      selectable->OnDeselect();
    }
  }
  if (_object != nullptr)
  {
    for (Selectable* selectable : _object->GetComponents<Selectable>())
    {
      selectable->OnSelect();
    }
  }
}

void EventSystem::ProcessText(std::string_view _utf8)
{
  GameObject* focus = m_selected.Get();
  if (InputField* field = focus != nullptr ? focus->GetComponent<InputField>() : nullptr)
  {
    field->AppendText(_utf8);
  }
}

void EventSystem::ProcessKey(UIKey _key)
{
  GameObject* focus = m_selected.Get();
  InputField* field = focus != nullptr ? focus->GetComponent<InputField>() : nullptr;
  if (field == nullptr)
  {
    return;
  }
  // Return only drops the selection; the field's OnDeselect then ends the edit and raises
  // onEndEdit.
  if (_key == UIKey::Return)
  {
    SetSelected(nullptr);
    return;
  }
  field->OnKey(_key);
}
}  // namespace Platform
