// PhysicsWorld: bringing Bullet up to date with the components before a step or a ray.
// A whole sync after a change of membership, shapes or layer filters; otherwise only the
// colliders and bodies whose Transform told them it changed.

#include <algorithm>

#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletParts.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace Platform
{
namespace
{
void Place(btCollisionObject& _object, const Vector3& _position, const Quaternion& _rotation)
{
  const btTransform pose = ToBullet(_position, _rotation);
  _object.setWorldTransform(pose);
  _object.setInterpolationWorldTransform(pose);
}
}  // namespace

void PhysicsWorld::MarkChanged(Collider& _collider)
{
  if (!_collider.m_queued)
  {
    _collider.m_queued = true;
    m_changedColliders.push_back(&_collider);
  }
}

void PhysicsWorld::MarkChanged(RigidBody& _body)
{
  if (!_body.m_queued)
  {
    _body.m_queued = true;
    m_changedBodies.push_back(&_body);
  }
}

void PhysicsWorld::Sync()
{
  bool everything = false;
  if (m_filterDirty)
  {
    m_filterDirty = false;
    RefilterAll();
    everything = true;
  }
  if (m_membershipDirty)
  {
    m_membershipDirty = false;
    SyncMembership();
    everything = true;
  }
  if (everything)
  {
    SyncEverything();
  }
  else
  {
    SyncChanged();
  }
}

void PhysicsWorld::SyncEverything()
{
  for (Collider* collider : m_colliders)
  {
    SyncCollider(*collider);
  }
  for (RigidBody* body : m_bodies)
  {
    SyncBody(*body);
  }
  for (Collider* collider : m_changedColliders)
  {
    collider->m_queued = false;
  }
  m_changedColliders.clear();
  for (RigidBody* body : m_changedBodies)
  {
    body->m_queued = false;
  }
  m_changedBodies.clear();
}

void PhysicsWorld::SyncChanged()
{
  // In registration order, the order a whole sync takes, so Bullet sees the same calls in
  // the same order either way. A collider's sync may mark its body (a part re-shaped for a
  // new scale), so the bodies come after.
  std::sort(m_changedColliders.begin(), m_changedColliders.end(),
            [](const Collider* _a, const Collider* _b) { return _a->m_serial < _b->m_serial; });
  for (Collider* collider : m_changedColliders)
  {
    collider->m_queued = false;
    SyncCollider(*collider);
  }
  m_changedColliders.clear();
  std::sort(m_changedBodies.begin(), m_changedBodies.end(),
            [](const RigidBody* _a, const RigidBody* _b) { return _a->m_serial < _b->m_serial; });
  for (RigidBody* body : m_changedBodies)
  {
    body->m_queued = false;
    SyncBody(*body);
  }
  m_changedBodies.clear();
}

RigidBody* PhysicsWorld::OwnerOf(const Collider& _collider) const
{
  for (const Transform* node = &_collider.transform(); node != nullptr; node = node->parent())
  {
    for (const auto& component : node->gameObject().GetAllComponents())
    {
      auto* candidate = dynamic_cast<RigidBody*>(component.get());
      if (candidate != nullptr && candidate->m_world == this)
      {
        return candidate;
      }
    }
  }
  return nullptr;
}

void PhysicsWorld::SyncMembership()
{
  // Which body each collider moves with: the nearest registered one above it. The lists
  // are gathered in storage kept from sync to sync (objects join and leave every frame).
  if (m_partsScratch.size() < m_bodies.size())
  {
    m_partsScratch.resize(m_bodies.size());
  }
  for (size_t i = 0; i < m_bodies.size(); ++i)
  {
    m_partsScratch[i].clear();
  }
  for (Collider* collider : m_colliders)
  {
    RigidBody* owner = OwnerOf(*collider);
    const bool part = owner != nullptr && !collider->m_isTrigger && collider->CanJoinBody();
    if (part)
    {
      const auto index = static_cast<size_t>(std::find(m_bodies.begin(), m_bodies.end(), owner) - m_bodies.begin());
      m_partsScratch[index].push_back(collider);
    }
    if (collider->m_body != owner || collider->m_isPart != part)
    {
      RemoveStandalone(*collider);  // re-added with its new role by SyncCollider
      collider->m_body = owner;
      collider->m_isPart = part;
    }
  }
  for (size_t i = 0; i < m_bodies.size(); ++i)
  {
    if (m_bodies[i]->m_parts != m_partsScratch[i])
    {
      RemoveBodyFromWorld(*m_bodies[i]);
      // Copied, not swapped: each list keeps its own storage, so bodies joining and
      // leaving (and shifting the scratch lists' places) allocate nothing once warm.
      m_bodies[i]->m_parts.assign(m_partsScratch[i].begin(), m_partsScratch[i].end());
      m_bodies[i]->m_dirty = true;
    }
  }
}

bool PhysicsWorld::EnsureShape(Collider& _collider)
{
  const Vector3 scale = _collider.transform().lossyScale();
  if (_collider.m_shape != nullptr && !_collider.m_shapeDirty && scale == _collider.m_builtScale)
  {
    return true;
  }
  // Whatever uses the old shape leaves the world before the shape goes.
  RemoveStandalone(_collider);
  if (_collider.m_isPart && _collider.m_body != nullptr)
  {
    RemoveBodyFromWorld(*_collider.m_body);
    _collider.m_body->m_dirty = true;
    MarkChanged(*_collider.m_body);
  }
  _collider.m_shape.reset();
  _collider.m_shape = _collider.CreateShape(scale);
  _collider.m_builtScale = scale;
  _collider.m_shapeDirty = false;
  return _collider.m_shape != nullptr;
}

void PhysicsWorld::SyncCollider(Collider& _collider)
{
  const Transform& transform = _collider.transform();
  const bool placed = _collider.m_isPart ||
                      (_collider.m_object != nullptr && _collider.gameObject().GetLayer() == _collider.m_placedLayer);
  if (placed && _collider.m_shape != nullptr && !_collider.m_shapeDirty &&
      transform.poseVersion() == _collider.m_syncedPose)
  {
    return;  // neither moved, scaled nor changed since the last sync
  }
  // Reading the scale and pose below does not move the count, but it makes the next change
  // of any of them move it.
  const bool shaped = EnsureShape(_collider);
  _collider.m_syncedPose = transform.poseVersion();
  if (!shaped || _collider.m_isPart)
  {
    return;
  }
  if (_collider.m_object == nullptr)
  {
    AddStandalone(_collider);
    return;
  }
  if (_collider.gameObject().GetLayer() != _collider.m_placedLayer)
  {
    RemoveStandalone(_collider);
    AddStandalone(_collider);
    return;
  }
  PlaceStandalone(_collider, false);
}

void PhysicsWorld::AddStandalone(Collider& _collider)
{
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(_collider.m_shape.get());
  object->setUserPointer(&_collider);
  object->setUserIndex2(OWNER_COLLIDER);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  int role = 0;
  if (_collider.m_isTrigger)
  {
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    role |= ROLE_TRIGGER;
  }
  if (_collider.m_body != nullptr)
  {
    role |= ROLE_ON_BODY;
  }
  const int shapeType = _collider.m_shape->getShapeType();
  if (shapeType == TRIANGLE_MESH_SHAPE_PROXYTYPE)
  {
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    object->setContactProcessingThreshold(0.0F);
  }
  object->setCollisionFlags(flags);
  object->setUserIndex(role);
  object->setFriction(_collider.m_friction);
  object->setRestitution(_collider.m_bounciness);
  // Colliders that ride on a body stay awake so they keep meeting what they pass.
  object->forceActivationState(_collider.m_body != nullptr ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  _collider.m_object = std::move(object);
  PlaceStandalone(_collider, true);
  _collider.m_placedLayer = _collider.gameObject().GetLayer();
  AddToWorld(*_collider.m_object, _collider.m_placedLayer, false);
}

void PhysicsWorld::RemoveStandalone(Collider& _collider)
{
  if (_collider.m_object != nullptr)
  {
    m_bullet->world->removeCollisionObject(_collider.m_object.get());
    _collider.m_object.reset();
  }
}

void PhysicsWorld::PlaceStandalone(Collider& _collider, bool _force)
{
  const Transform& transform = _collider.transform();
  const Vector3 position = transform.position();
  const Quaternion rotation = transform.rotation();
  if (!_force && position == _collider.m_placedPosition && rotation == _collider.m_placedRotation)
  {
    return;
  }
  _collider.m_placedPosition = position;
  _collider.m_placedRotation = rotation;
  const Vector3 offset = rotation * (_collider.m_center * _collider.m_builtScale);
  Place(*_collider.m_object, position + offset, rotation);
  if (_collider.m_object->getBroadphaseHandle() != nullptr)
  {
    m_bullet->world->updateSingleAabb(_collider.m_object.get());
  }
}

void PhysicsWorld::AddToWorld(btCollisionObject& _object, int _layer, bool _isBody)
{
  const int group = static_cast<int>(1U << static_cast<uint32_t>(_layer));
  const int mask = static_cast<int>(CollisionMaskOf(_layer));
  if (_isBody)
  {
    m_bullet->world->addRigidBody(static_cast<btRigidBody*>(&_object), group, mask);
  }
  else
  {
    m_bullet->world->addCollisionObject(&_object, group, mask);
  }
}

void PhysicsWorld::RefilterAll()
{
  // Bullet keeps pairs made under the old filter, so every object is taken out and put back.
  for (Collider* collider : m_colliders)
  {
    RemoveStandalone(*collider);
  }
  for (RigidBody* body : m_bodies)
  {
    if (body->m_inWorld)
    {
      RemoveBodyFromWorld(*body);
      body->m_dirty = true;
    }
  }
}
}  // namespace Platform
