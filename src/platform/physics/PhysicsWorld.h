#pragma once
// PhysicsWorld: the engine system that owns the Bullet world and steps it once per fixed
// step, after the components' FixedUpdate. Each step:
//   1. sync: colliders and bodies registered, shapes rebuilt, layers re-filtered, poses
//      changed by code taken over, kinematic targets set, drag and pushes applied;
//   2. Bullet steps exactly once with the fixed length;
//   3. dynamic bodies write their poses to their Transforms;
//   4. contacts and triggers are read from the manifolds and their callbacks delivered.
//
// Components register themselves (OnEnable) and leave (OnDisable/OnDestroy); the world
// never owns them, and they own their Bullet objects. One world per engine: Get() makes
// it on first use, so a scene works without setting physics up; a game that wants other
// settings adds its own with Engine::AddSystem before any collider is enabled.
//
// Layers: every object is on a layer 0..31 (GameObject::GetLayer). Two colliders meet
// only when their layers collide in the layer matrix (all pairs do by default), when at
// least one is on a dynamic body (or, for triggers, on any body) and when they are not
// both triggers.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/physics/Collision.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/RaycastHit.h"
#include "platform/runtime/EngineSystem.h"
#include "platform/runtime/MathTypes.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;
class btCollisionShape;

namespace Platform
{
class Collider;
class Component;
class RigidBody;
class Engine;
struct BulletParts;

class PhysicsWorld final : public EngineSystem
{
 public:
  explicit PhysicsWorld(const PhysicsSettings& _settings = PhysicsSettings::Load());
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The current engine's world, made and added on first use.
  static PhysicsWorld& Get();
  static PhysicsWorld& Of(Engine& _engine);

  void OnFixedStep(float _step) override;

  Vector3 gravity() const { return m_settings.gravity; }
  void SetGravity(const Vector3& _gravity);
  bool queriesHitTriggers() const { return m_settings.queriesHitTriggers; }
  void SetQueriesHitTriggers(bool _hit) { m_settings.queriesHitTriggers = _hit; }

  // The layer collision matrix (symmetric). Out-of-range layers are reported and ignored.
  void IgnoreLayerCollision(int _layerA, int _layerB, bool _ignore = true);
  bool GetIgnoreLayerCollision(int _layerA, int _layerB) const;
  uint32_t CollisionMaskOf(int _layer) const;

  // The closest collider the ray crosses within _maxDistance, on a layer in _layerMask.
  // A zero direction or a negative distance finds nothing.
  bool Raycast(const Vector3& _origin, const Vector3& _direction, RaycastHit& _hit, float _maxDistance,
               uint32_t _layerMask, QueryTriggerInteraction _triggers);
  // Every collider the ray crosses, nearest first.
  std::vector<RaycastHit> RaycastAll(const Vector3& _origin, const Vector3& _direction, float _maxDistance,
                                     uint32_t _layerMask, QueryTriggerInteraction _triggers);
  // The same into the caller's list (cleared first, its storage kept); returns the count.
  size_t RaycastAll(const Vector3& _origin, const Vector3& _direction, float _maxDistance, uint32_t _layerMask,
                    QueryTriggerInteraction _triggers, std::vector<RaycastHit>& _hits);

  // Counters, for tests and the benchmark.
  int StepCount() const { return m_stepCount; }
  size_t TouchingPairCount() const { return m_contacts.PairCount(); }
  btDiscreteDynamicsWorld& BulletWorld();

  // Called by the components.
  void Register(Collider& _collider);
  void Unregister(Collider& _collider);
  void Register(RigidBody& _body);
  void Unregister(RigidBody& _body);
  void MarkMembershipDirty() { m_membershipDirty = true; }
  void MarkFilterDirty() { m_filterDirty = true; }
  // Puts a collider or body on the list the next sync looks at: its Transform chain or
  // its layer changed, or (a body) it was given a target to move to.
  void MarkChanged(Collider& _collider);
  void MarkChanged(RigidBody& _body);
  // Brings Bullet up to date with the components before a step or a query: everything
  // after a change of membership, shapes or layer filters, otherwise only what was marked.
  void Sync();

 private:
  // Sync's parts, in order.
  void SyncEverything();
  void SyncChanged();
  void SyncMembership();
  RigidBody* OwnerOf(const Collider& _collider) const;
  void SyncCollider(Collider& _collider);
  void SyncBody(RigidBody& _body);
  void PlaceStandalone(Collider& _collider, bool _force);
  void PlaceBody(RigidBody& _body);
  // Building and placing Bullet objects.
  bool EnsureShape(Collider& _collider);
  void AddStandalone(Collider& _collider);
  void RemoveStandalone(Collider& _collider);
  void RebuildBody(RigidBody& _body);
  btCollisionShape* BuildBodyShape(RigidBody& _body, const Vector3& _position, const Quaternion& _rotation);
  void RemoveBodyFromWorld(RigidBody& _body);
  void AddToWorld(btCollisionObject& _object, int _layer, bool _isBody);
  void RefilterAll();
  // Step phases.
  void ApplyPushes(RigidBody& _body, float _step);
  void WriteBackPoses();
  void GatherContacts();
  // What one depth of delivery reuses from step to step.
  struct DeliveryScratch
  {
    Collision collision;
    std::vector<Component*> receivers;
  };
  void Deliver(std::span<const ContactTracker::Event> _events);
  void DeliverToSide(const ContactTracker::Event& _event, bool _sideA, DeliveryScratch& _scratch);

  PhysicsSettings m_settings;
  std::unique_ptr<BulletParts> m_bullet;
  std::array<uint32_t, 32> m_layerMasks{};
  std::vector<Collider*> m_colliders;                  // registration order
  std::vector<RigidBody*> m_bodies;                    // registration order
  std::vector<std::vector<Collider*>> m_partsScratch;  // SyncMembership's lists, kept for their storage
  std::vector<Collider*> m_changedColliders;           // marked since the last sync
  std::vector<RigidBody*> m_changedBodies;
  ContactTracker m_contacts;
  std::vector<std::unique_ptr<DeliveryScratch>> m_deliveries;  // by depth of delivery
  size_t m_deliveryDepth = 0;
  std::vector<std::unique_ptr<std::vector<ContactTracker::Event>>> m_exitLists;  // by depth of Unregister
  size_t m_exitDepth = 0;
  uint32_t m_nextSerial = 1;
  uint32_t m_nextBodySerial = 1;
  int m_stepCount = 0;
  float m_lastStep = 0.02F;
  bool m_membershipDirty = false;
  bool m_filterDirty = false;
  bool m_stepping = false;
  bool m_delivering = false;
};
}  // namespace Platform
