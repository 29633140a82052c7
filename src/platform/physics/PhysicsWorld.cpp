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

void Unwatch(PoseWatcher& _watcher)
{
  if (Transform* watched = _watcher.watched())
  {
    watched->RemoveWatcher(_watcher);
  }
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

uint32_t LayersOfParts(const btCollisionObject* _object)
{
  if (_object->getUserIndex2() != OWNER_BODY)
  {
    return 0U;
  }
  uint32_t layers = 0U;
  for (const Collider* part : static_cast<const RigidBody*>(_object->getUserPointer())->m_parts)
  {
    layers |= 1U << static_cast<uint32_t>(part->gameObject().GetLayer());
  }
  return layers;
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
    Unwatch(*collider);
    collider->m_queued = false;
    collider->m_world = nullptr;
    collider->m_body = nullptr;
    collider->m_isPart = false;
  }
  for (RigidBody* body : m_bodies)
  {
    RemoveBodyFromWorld(*body);
    Unwatch(*body);
    body->m_queued = false;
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
  _collider.transform().AddWatcher(_collider);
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
  Unwatch(_collider);
  if (_collider.m_queued)
  {
    _collider.m_queued = false;
    std::erase(m_changedColliders, &_collider);
  }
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
  _body.m_serial = m_nextBodySerial++;
  m_bodies.push_back(&_body);
  m_membershipDirty = true;
  _body.transform().AddWatcher(_body);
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
  Unwatch(_body);
  if (_body.m_queued)
  {
    _body.m_queued = false;
    std::erase(m_changedBodies, &_body);
  }
  _body.m_world = nullptr;
  m_bodies.erase(std::remove(m_bodies.begin(), m_bodies.end(), &_body), m_bodies.end());
  m_membershipDirty = true;
}

}  // namespace Platform
