/*
 * Passes name, tag and transform requests to the owning object, and enable changes and routines to
 * the current engine. The object pointer is still null while a component is being constructed, so
 * none of the forwarding methods may be used in a constructor.
 */
#include "platform/runtime/Component.h"

#include "platform/runtime/Console.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace Platform
{
Component::Component() = default;
Component::~Component() = default;

Transform& Component::transform() const { return m_gameObject->transform(); }

const std::string& Component::GetName() const { return m_gameObject->GetName(); }
void Component::SetName(std::string _name) { m_gameObject->SetName(std::move(_name)); }
const std::string& Component::GetTag() const { return m_gameObject->GetTag(); }
bool Component::CompareTag(std::string_view _tag) const { return m_gameObject->CompareTag(_tag); }

void Component::SetEnabled(bool _enabled)
{
  if (m_enabled == _enabled)
  {
    return;
  }
  m_enabled = _enabled;
  // The engine is given only the component, so the flag must already hold its new value.
  Engine::Current().RefreshEnabledState(*this);
}

RoutineHandle Component::StartCoroutine(Routine _routine)
{
  // Only the object's activity counts; a switched-off component on an active object can still
  // start routines.
  if (m_destroyed || !m_gameObject->activeInHierarchy())
  {
    Console::Error("Coroutine couldn't be started because the game object '" + GetName() + "' is inactive!");
    return {};
  }
  return Engine::Current().Routines().Start(this, std::move(_routine));
}

void Component::StopCoroutine(RoutineHandle _handle) { Engine::Current().Routines().Stop(_handle); }

void Component::StopAllCoroutines() { Engine::Current().Routines().StopAll(this); }
}  // namespace Platform
