#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <string>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletMemory.h"
#include "platform/physics/BulletParts.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace Platform
{
namespace
{
// A sphere's contact whose normal was bent moves to the point of the sphere that faces
// along the new normal. Left where the edge test found it (ahead of a rolling ball), the
// point would spin with the ball and kick it off the road.
void RecentreSphereContact(btManifoldPoint& _point, const btCollisionObjectWrapper* _wrapA,
                           const btCollisionObjectWrapper* _wrapB)
{
  const btVector3& normal = _point.m_normalWorldOnB;  // from B towards A
  const btScalar distance = _point.getDistance();
  if (_wrapA->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
  {
    const auto* sphere = static_cast<const btSphereShape*>(_wrapA->getCollisionShape());
    _point.m_positionWorldOnA = _wrapA->getWorldTransform().getOrigin() - normal * sphere->getRadius();
    _point.m_positionWorldOnB = _point.m_positionWorldOnA - normal * distance;
  }
  else if (_wrapB->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
  {
    const auto* sphere = static_cast<const btSphereShape*>(_wrapB->getCollisionShape());
    _point.m_positionWorldOnB = _wrapB->getWorldTransform().getOrigin() + normal * sphere->getRadius();
    _point.m_positionWorldOnA = _point.m_positionWorldOnB + normal * distance;
  }
  else
  {
    return;
  }
  _point.m_localPointA = _wrapA->getCollisionObject()->getWorldTransform().invXform(_point.m_positionWorldOnA);
  _point.m_localPointB = _wrapB->getCollisionObject()->getWorldTransform().invXform(_point.m_positionWorldOnB);
}

// Contacts with a triangle mesh are bent back onto the triangle's face where they touch
// an edge shared with a neighbour, so balls roll over the seams instead of hopping.
// Bullet calls this with A's wrapper first.
bool AdjustMeshEdgeContact(btManifoldPoint& _point, const btCollisionObjectWrapper* _wrap0, int _part0, int _index0,
                           const btCollisionObjectWrapper* _wrap1, int _part1, int _index1)
{
  const btVector3 before = _point.m_normalWorldOnB;
  // Each call returns at once unless its first wrapper is a mesh triangle.
  btAdjustInternalEdgeContacts(_point, _wrap1, _wrap0, _part1, _index1);
  btAdjustInternalEdgeContacts(_point, _wrap0, _wrap1, _part0, _index0);
  if (_point.m_normalWorldOnB != before)
  {
    RecentreSphereContact(_point, _wrap0, _wrap1);
  }
  return true;
}

bool ValidLayer(int _layer) { return _layer >= 0 && _layer < GameObject::LAYER_COUNT; }

void Place(btCollisionObject& _object, const Vector3& _position, const Quaternion& _rotation)
{
  const btTransform pose = ToBullet(_position, _rotation);
  _object.setWorldTransform(pose);
  _object.setInterpolationWorldTransform(pose);
}
}  // namespace

bool LayerPairFilter::needBroadphaseCollision(btBroadphaseProxy* _proxy0, btBroadphaseProxy* _proxy1) const
{
  if ((_proxy0->m_collisionFilterGroup & _proxy1->m_collisionFilterMask) == 0 ||
      (_proxy1->m_collisionFilterGroup & _proxy0->m_collisionFilterMask) == 0)
  {
    return false;
  }
  const int role0 = static_cast<const btCollisionObject*>(_proxy0->m_clientObject)->getUserIndex();
  const int role1 = static_cast<const btCollisionObject*>(_proxy1->m_clientObject)->getUserIndex();
  const bool trigger0 = (role0 & ROLE_TRIGGER) != 0;
  const bool trigger1 = (role1 & ROLE_TRIGGER) != 0;
  if (trigger0 && trigger1)
  {
    return false;
  }
  if (trigger0 || trigger1)
  {
    return ((role0 | role1) & ROLE_ON_BODY) != 0;
  }
  return ((role0 | role1) & ROLE_DYNAMIC) != 0;
}

BulletParts::BulletParts()
{
  world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &configuration);
  world->getPairCache()->setOverlapFilterCallback(&filter);
}

BulletParts::~BulletParts() { world.reset(); }

Collider* ColliderOf(const btCollisionObject* _object, int _childIndex)
{
  switch (_object->getUserIndex2())
  {
    case OWNER_COLLIDER:
      return static_cast<Collider*>(_object->getUserPointer());
    case OWNER_BODY:
    {
      const auto* body = static_cast<const RigidBody*>(_object->getUserPointer());
      if (body->m_parts.empty())
      {
        return nullptr;
      }
      const bool indexed =
          body->m_compound != nullptr && _childIndex >= 0 && _childIndex < static_cast<int>(body->m_parts.size());
      return indexed ? body->m_parts[static_cast<size_t>(_childIndex)] : body->m_parts.front();
    }
    default:
      return nullptr;
  }
}

PhysicsWorld::PhysicsWorld(const PhysicsSettings& _settings)
    : m_settings(_settings), m_bullet((BulletMemory::Install(), std::make_unique<BulletParts>()))
{
  m_layerMasks.fill(0xFFFFFFFFU);
  gContactAddedCallback = &AdjustMeshEdgeContact;
  btDiscreteDynamicsWorld& world = *m_bullet->world;
  world.setGravity(ToBullet(m_settings.gravity));
  // Same inputs, same results: fixed pair order, no solver shuffling.
  world.getDispatchInfo().m_deterministicOverlappingPairs = true;
  world.getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
  world.getSolverInfo().m_numIterations = m_settings.solverIterations;
  world.getSolverInfo().m_splitImpulse = true;
  world.getSolverInfo().m_splitImpulsePenetrationThreshold = -1.0e9F;
  // Objects that do not move keep their bounds; the world refreshes the ones it moves.
  world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld()
{
  // Components normally left already (the engine removes systems after the scenes);
  // any still here must not call into a world that is gone.
  for (Collider* collider : m_colliders)
  {
    RemoveStandalone(*collider);
    collider->m_world = nullptr;
    collider->m_body = nullptr;
    collider->m_isPart = false;
  }
  for (RigidBody* body : m_bodies)
  {
    RemoveBodyFromWorld(*body);
    body->m_world = nullptr;
    body->m_parts.clear();
  }
}

PhysicsWorld& PhysicsWorld::Get() { return Of(Engine::Current()); }

PhysicsWorld& PhysicsWorld::Of(Engine& _engine)
{
  if (PhysicsWorld* world = _engine.GetSystem<PhysicsWorld>())
  {
    return *world;
  }
  return _engine.AddSystem(std::make_unique<PhysicsWorld>());
}

btDiscreteDynamicsWorld& PhysicsWorld::BulletWorld() { return *m_bullet->world; }

void PhysicsWorld::SetGravity(const Vector3& _gravity)
{
  m_settings.gravity = _gravity;
  m_bullet->world->setGravity(ToBullet(_gravity));
  for (RigidBody* body : m_bodies)
  {
    if (body->m_body != nullptr && body->m_useGravity && !body->m_isKinematic)
    {
      body->m_body->setGravity(ToBullet(_gravity));
      body->m_body->activate(true);
    }
  }
}

void PhysicsWorld::IgnoreLayerCollision(int _layerA, int _layerB, bool _ignore)
{
  if (!ValidLayer(_layerA) || !ValidLayer(_layerB))
  {
    Console::Error("IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(_layerA) + " and " +
                   std::to_string(_layerB));
    return;
  }
  const uint32_t bitA = 1U << static_cast<uint32_t>(_layerA);
  const uint32_t bitB = 1U << static_cast<uint32_t>(_layerB);
  auto& maskA = m_layerMasks[static_cast<size_t>(_layerA)];
  auto& maskB = m_layerMasks[static_cast<size_t>(_layerB)];
  maskA = _ignore ? (maskA & ~bitB) : (maskA | bitB);
  maskB = _ignore ? (maskB & ~bitA) : (maskB | bitA);
  m_filterDirty = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int _layerA, int _layerB) const
{
  if (!ValidLayer(_layerA) || !ValidLayer(_layerB))
  {
    return false;
  }
  return (m_layerMasks[static_cast<size_t>(_layerA)] & (1U << static_cast<uint32_t>(_layerB))) == 0;
}

uint32_t PhysicsWorld::CollisionMaskOf(int _layer) const
{
  return ValidLayer(_layer) ? m_layerMasks[static_cast<size_t>(_layer)] : 0U;
}

void PhysicsWorld::Register(Collider& _collider)
{
  if (_collider.m_world == this)
  {
    return;
  }
  _collider.m_world = this;
  _collider.m_serial = m_nextSerial++;
  _collider.m_shapeDirty = true;
  m_colliders.push_back(&_collider);
  m_membershipDirty = true;
}

void PhysicsWorld::Unregister(Collider& _collider)
{
  if (_collider.m_world != this)
  {
    return;
  }
  // Leaving may be nested (an exit callback switches another collider off): each depth has
  // its own list, kept for its storage.
  if (m_exitLists.size() <= m_exitDepth)
  {
    m_exitLists.push_back(std::make_unique<std::vector<ContactTracker::Event>>());
  }
  std::vector<ContactTracker::Event>& exits = *m_exitLists[m_exitDepth];
  exits.clear();
  m_contacts.Remove(_collider, exits);
  RemoveStandalone(_collider);
  if (_collider.m_isPart && _collider.m_body != nullptr)
  {
    // The body's shape points at this collider's shape: take it out until it is rebuilt.
    RigidBody& body = *_collider.m_body;
    RemoveBodyFromWorld(body);
    body.m_parts.erase(std::remove(body.m_parts.begin(), body.m_parts.end(), &_collider), body.m_parts.end());
    body.m_dirty = true;
  }
  m_colliders.erase(std::remove(m_colliders.begin(), m_colliders.end(), &_collider), m_colliders.end());
  _collider.m_world = nullptr;
  _collider.m_isPart = false;
  m_membershipDirty = true;
  // The exits name the collider's body, so they go out before it is forgotten.
  ++m_exitDepth;
  Deliver(exits);
  --m_exitDepth;
  _collider.m_body = nullptr;
}

void PhysicsWorld::Register(RigidBody& _body)
{
  if (_body.m_world == this)
  {
    return;
  }
  _body.m_world = this;
  _body.m_dirty = true;
  m_bodies.push_back(&_body);
  m_membershipDirty = true;
}

void PhysicsWorld::Unregister(RigidBody& _body)
{
  if (_body.m_world != this)
  {
    return;
  }
  RemoveBodyFromWorld(_body);
  for (Collider* collider : m_colliders)
  {
    if (collider->m_body == &_body)
    {
      // Its colliders stand alone (as static colliders) until they join another body.
      collider->m_body = nullptr;
      collider->m_isPart = false;
      RemoveStandalone(*collider);
    }
  }
  _body.m_parts.clear();
  _body.m_body.reset();
  _body.m_compound.reset();
  _body.m_velocity = Vector3(0.0F);
  _body.m_angularVelocity = Vector3(0.0F);
  _body.m_hasMoveTarget = false;
  _body.m_world = nullptr;
  m_bodies.erase(std::remove(m_bodies.begin(), m_bodies.end(), &_body), m_bodies.end());
  m_membershipDirty = true;
}

void PhysicsWorld::Sync()
{
  if (m_filterDirty)
  {
    m_filterDirty = false;
    RefilterAll();
  }
  if (m_membershipDirty)
  {
    m_membershipDirty = false;
    SyncMembership();
  }
  for (Collider* collider : m_colliders)
  {
    SyncCollider(*collider);
  }
  for (RigidBody* body : m_bodies)
  {
    SyncBody(*body);
  }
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
      m_bodies[i]->m_parts.swap(m_partsScratch[i]);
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
