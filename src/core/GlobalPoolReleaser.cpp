/*
 * Turns trigger entries and collisions into releases. Both callbacks reduce their event to a body
 * object and a fallback object, and HandleContact decides what happens to them.
 */
#include "core/GlobalPoolReleaser.h"

#include "core/DebugUtils.h"
#include "core/PoolableComponent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"

namespace Morvel
{
void GlobalPoolReleaser::HandleContact(Platform::GameObject* _bodyObject, Platform::GameObject* _otherObject)
{
  if (_bodyObject == nullptr)
  {
    return;
  }
  // Searches the rigid body's object rather than the collider's, so a contact through a collider
  // on a child object still finds the component beside the body.
  const std::vector<PoolableComponent*> poolables = _bodyObject->GetComponents<PoolableComponent>();
  if (!poolables.empty())
  {
    if (poolables.size() > 1)
    {
      DebugUtils::LogWarning("Multiple Poolable Components found... will destroy the first one");
    }
    poolables.front()->ReleaseToGlobalPool(0.0F, true);
    return;
  }
  // Reached only when the body's object has no PoolableComponent, so a pooled object is not
  // destroyed by this branch.
  if (m_destroyIfNotPoolable && _otherObject != nullptr)
  {
    Platform::Object::Destroy(_otherObject);
  }
}

void GlobalPoolReleaser::OnTriggerEnter(Platform::Collider& _other)
{
  Platform::RigidBody* body = _other.attachedRigidbody();
  HandleContact(body != nullptr ? &body->gameObject() : nullptr, &_other.gameObject());
}

void GlobalPoolReleaser::OnCollisionEnter(const Platform::Collision& _collision)
{
  HandleContact(_collision.rigidbody != nullptr ? &_collision.rigidbody->gameObject() : nullptr, _collision.gameObject);
}
}  // namespace Morvel
