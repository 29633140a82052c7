#pragma once
// Physics: the static face game code uses for queries and world settings. It reaches
// the current engine's PhysicsWorld (made on first use).

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/physics/ForceMode.h"
#include "platform/physics/RaycastHit.h"
#include "platform/runtime/MathTypes.h"

namespace Platform
{
class Physics
{
 public:
  static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFU;
  static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

  static bool Raycast(const Vector3& _origin, const Vector3& _direction, RaycastHit& _hit,
                      float _maxDistance = INFINITE_DISTANCE, uint32_t _layerMask = ALL_LAYERS,
                      QueryTriggerInteraction _triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& _origin, const Vector3& _direction, float _maxDistance = INFINITE_DISTANCE,
                      uint32_t _layerMask = ALL_LAYERS,
                      QueryTriggerInteraction _triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(const Vector3& _origin, const Vector3& _direction,
                                            float _maxDistance = INFINITE_DISTANCE, uint32_t _layerMask = ALL_LAYERS,
                                            QueryTriggerInteraction _triggers = QueryTriggerInteraction::UseGlobal);
  // The same into a list the caller keeps (cleared first), for rays cast every frame.
  static size_t RaycastAll(const Vector3& _origin, const Vector3& _direction, std::vector<RaycastHit>& _hits,
                           float _maxDistance = INFINITE_DISTANCE, uint32_t _layerMask = ALL_LAYERS,
                           QueryTriggerInteraction _triggers = QueryTriggerInteraction::UseGlobal);

  static Vector3 gravity();
  static void SetGravity(const Vector3& _gravity);
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool _hit);
  static void IgnoreLayerCollision(int _layerA, int _layerB, bool _ignore = true);
  static bool GetIgnoreLayerCollision(int _layerA, int _layerB);
  // The mask of one layer, for building query masks: LayerBit(3) | LayerBit(5).
  static constexpr uint32_t LayerBit(int _layer) { return (_layer >= 0 && _layer < 32) ? (1U << _layer) : 0U; }
};
}  // namespace Platform
