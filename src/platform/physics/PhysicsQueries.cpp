// PhysicsWorld: ray queries.

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletParts.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/GameObject.h"

namespace Platform
{
namespace
{
// Longest ray Bullet is asked for; "infinite" rays stop here.
constexpr float MAX_RAY_LENGTH = 100000.0F;

// Collects the hits on colliders whose object's layer is in the mask, skipping triggers
// when asked. Layers are tested on the collider hit, not on its body, so a child
// collider on another layer is judged by its own.
class RayCollector final : public btCollisionWorld::RayResultCallback
{
 public:
  // With _all, every hit is recorded in *_all (unsorted) instead of keeping the nearest.
  RayCollector(uint32_t _layerMask, bool _hitTriggers, std::vector<RayHitRecord>* _all)
      : m_layerMask(_layerMask), m_hitTriggers(_hitTriggers), m_all(_all)
  {
  }

  bool needsCollision(btBroadphaseProxy* _proxy) const override
  {
    const auto* object = static_cast<const btCollisionObject*>(_proxy->m_clientObject);
    if (object->getUserIndex2() == OWNER_NONE)
    {
      return false;
    }
    if (!m_hitTriggers && (object->getUserIndex() & ROLE_TRIGGER) != 0)
    {
      return false;
    }
    // A standalone collider off the mask is skipped before Bullet walks its shape (a
    // road or wall mesh is costly to trace), and so is a body none of whose parts is on
    // the mask (a car's sphere under a ray for the walls); a body with parts on the mask
    // has them judged one by one in addSingleResult, as they may sit on different layers.
    if (object->getUserIndex2() == OWNER_COLLIDER)
    {
      const Collider* collider = ColliderOf(object, 0);
      return collider == nullptr || LayerInMask(*collider);
    }
    return (LayersOfParts(object) & m_layerMask) != 0;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& _result, bool _normalInWorldSpace) override
  {
    const btCollisionObject* object = _result.m_collisionObject;
    // For a body's compound shape Bullet reports the child index here.
    const int child = _result.m_localShapeInfo != nullptr ? _result.m_localShapeInfo->m_triangleIndex : 0;
    Collider* collider = ColliderOf(object, object->getUserIndex2() == OWNER_BODY ? child : 0);
    if (collider == nullptr)
    {
      return m_closestHitFraction;
    }
    if (!LayerInMask(*collider))
    {
      return m_closestHitFraction;
    }
    RayHitRecord hit;
    hit.fraction = _result.m_hitFraction;
    hit.normal = _normalInWorldSpace ? _result.m_hitNormalLocal
                                     : object->getWorldTransform().getBasis() * _result.m_hitNormalLocal;
    hit.collider = collider;
    if (m_all != nullptr)
    {
      m_all->push_back(hit);
      return m_closestHitFraction;
    }
    if (closest.collider == nullptr || hit.fraction < closest.fraction)
    {
      closest = hit;
    }
    m_collisionObject = object;
    m_closestHitFraction = hit.fraction;
    return hit.fraction;
  }

  RayHitRecord closest;  // the nearest hit, when not all are asked for (no collider: none)

 private:
  bool LayerInMask(const Collider& _collider) const
  {
    const uint32_t layerBit = 1U << static_cast<uint32_t>(_collider.gameObject().GetLayer());
    return (layerBit & m_layerMask) != 0;
  }

  uint32_t m_layerMask;
  bool m_hitTriggers;
  std::vector<RayHitRecord>* m_all;
};

RaycastHit MakeHit(const RayHitRecord& _record, const Vector3& _origin, const Vector3& _direction, float _length)
{
  RaycastHit hit;
  hit.distance = _record.fraction * _length;
  hit.point = _origin + _direction * hit.distance;
  hit.normal = glm::normalize(FromBullet(_record.normal));
  hit.collider = _record.collider;
  hit.rigidbody = _record.collider->attachedRigidbody();
  hit.gameObject = &_record.collider->gameObject();
  return hit;
}
}  // namespace

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& _origin, const Vector3& _direction, float _maxDistance,
                                                 uint32_t _layerMask, QueryTriggerInteraction _triggers)
{
  std::vector<RaycastHit> hits;
  RaycastAll(_origin, _direction, _maxDistance, _layerMask, _triggers, hits);
  return hits;
}

size_t PhysicsWorld::RaycastAll(const Vector3& _origin, const Vector3& _direction, float _maxDistance,
                                uint32_t _layerMask, QueryTriggerInteraction _triggers, std::vector<RaycastHit>& _hits)
{
  _hits.clear();
  const float length = std::min(_maxDistance, MAX_RAY_LENGTH);
  const float directionLength = glm::length(_direction);
  if (!(length > 0.0F) || !(directionLength > 1e-8F) || !std::isfinite(directionLength) || _layerMask == 0)
  {
    return 0;
  }
  Sync();
  const Vector3 direction = _direction / directionLength;
  const bool hitTriggers = _triggers == QueryTriggerInteraction::Collide ||
                           (_triggers == QueryTriggerInteraction::UseGlobal && m_settings.queriesHitTriggers);
  // The records go into storage the world keeps, so a ray asked for every frame does not
  // allocate once the lists have grown to the scene's needs.
  std::vector<RayHitRecord>& records = m_bullet->rayRecords;
  records.clear();
  RayCollector collector(_layerMask, hitTriggers, &records);
  const btVector3 from = ToBullet(_origin);
  const btVector3 to = ToBullet(_origin + direction * length);
  m_bullet->world->rayTest(from, to, collector);
  std::stable_sort(records.begin(), records.end(),
                   [](const RayHitRecord& _a, const RayHitRecord& _b) { return _a.fraction < _b.fraction; });
  for (const RayHitRecord& record : records)
  {
    _hits.push_back(MakeHit(record, _origin, direction, length));
  }
  return _hits.size();
}

bool PhysicsWorld::Raycast(const Vector3& _origin, const Vector3& _direction, RaycastHit& _hit, float _maxDistance,
                           uint32_t _layerMask, QueryTriggerInteraction _triggers)
{
  const float length = std::min(_maxDistance, MAX_RAY_LENGTH);
  const float directionLength = glm::length(_direction);
  if (!(length > 0.0F) || !(directionLength > 1e-8F) || !std::isfinite(directionLength) || _layerMask == 0)
  {
    return false;
  }
  Sync();
  const Vector3 direction = _direction / directionLength;
  const bool hitTriggers = _triggers == QueryTriggerInteraction::Collide ||
                           (_triggers == QueryTriggerInteraction::UseGlobal && m_settings.queriesHitTriggers);
  RayCollector collector(_layerMask, hitTriggers, nullptr);
  m_bullet->world->rayTest(ToBullet(_origin), ToBullet(_origin + direction * length), collector);
  if (collector.closest.collider == nullptr)
  {
    return false;
  }
  _hit = MakeHit(collector.closest, _origin, direction, length);
  return true;
}
}  // namespace Platform
