/*
 * Turns changes to a collider into marks for the physics world, which does the rebuilding. An
 * accepted setting marks the shape dirty and, while registered, the world's membership too; a
 * moved Transform only marks this collider as changed. Enabling registers it, and disabling,
 * destroying or deleting it unregisters it if m_world is still set.
 */
#include "platform/physics/Collider.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/GameObject.h"

namespace Platform
{
Collider::Collider() = default;

Collider::~Collider()
{
  // OnDisable normally did this; a collider removed without its lifecycle must not stay behind.
  if (m_world != nullptr)
  {
    // The subclass part is already destroyed here, so Unregister must not reach CreateShape, which
    // is pure in this class.
    m_world->Unregister(*this);
  }
}

void Collider::SetTrigger(bool _trigger)
{
  if (m_isTrigger == _trigger)
  {
    return;
  }
  m_isTrigger = _trigger;
  ShapeChanged();
}

void Collider::SetCenter(const Vector3& _center)
{
  m_center = _center;
  ShapeChanged();
}

void Collider::SetFriction(float _friction)
{
  if (_friction < 0.0F)
  {
    Console::Error("Collider friction must not be negative; keeping " + std::to_string(m_friction));
    return;
  }
  m_friction = _friction;
  ShapeChanged();
}

void Collider::SetBounciness(float _bounciness)
{
  if (_bounciness < 0.0F || _bounciness > 1.0F)
  {
    Console::Error("Collider bounciness must lie in [0, 1]; keeping " + std::to_string(m_bounciness));
    return;
  }
  m_bounciness = _bounciness;
  ShapeChanged();
}

RigidBody* Collider::attachedRigidbody() const
{
  // While registered, the body the world assigned is the answer; otherwise the object and its
  // parents are searched.
  if (m_world != nullptr)
  {
    return m_body;
  }
  return GetComponentInParent<RigidBody>();
}

void Collider::ShapeChanged()
{
  m_shapeDirty = true;
  if (m_world != nullptr)
  {
    m_world->MarkMembershipDirty();
  }
}

void Collider::OnPoseChanged()
{
  if (m_world != nullptr)
  {
    m_world->MarkChanged(*this);
  }
}

void Collider::OnEnable() { PhysicsWorld::Get().Register(*this); }

void Collider::OnDisable()
{
  if (m_world != nullptr)
  {
    m_world->Unregister(*this);
  }
}

void Collider::OnDestroy() { OnDisable(); }
}  // namespace Platform
