/*
 * Forwards queries and settings to the PhysicsWorld that Get() returns and keeps no state of its
 * own. The world calls Sync() before it traces a ray and normalises the direction, so (0, 0, 2)
 * with a maximum distance of 10 reaches 10 units, not 20. A zero direction or an empty layer mask
 * finds nothing.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace Platform
{
// _hit is written only when something was hit; on false it keeps its old contents.
bool Physics::Raycast(const Vector3& _origin, const Vector3& _direction, RaycastHit& _hit, float _maxDistance,
                      uint32_t _layerMask, QueryTriggerInteraction _triggers)
{
  return PhysicsWorld::Get().Raycast(_origin, _direction, _hit, _maxDistance, _layerMask, _triggers);
}

bool Physics::Raycast(const Vector3& _origin, const Vector3& _direction, float _maxDistance, uint32_t _layerMask,
                      QueryTriggerInteraction _triggers)
{
  // A throwaway hit selects the overload above, which does the work.
  RaycastHit ignored;
  return Raycast(_origin, _direction, ignored, _maxDistance, _layerMask, _triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& _origin, const Vector3& _direction, float _maxDistance,
                                            uint32_t _layerMask, QueryTriggerInteraction _triggers)
{
  return PhysicsWorld::Get().RaycastAll(_origin, _direction, _maxDistance, _layerMask, _triggers);
}

size_t Physics::RaycastAll(const Vector3& _origin, const Vector3& _direction, std::vector<RaycastHit>& _hits,
                           float _maxDistance, uint32_t _layerMask, QueryTriggerInteraction _triggers)
{
  // The world takes the list last, clears it, fills it nearest hit first and returns its size.
  return PhysicsWorld::Get().RaycastAll(_origin, _direction, _maxDistance, _layerMask, _triggers, _hits);
}

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::SetGravity(const Vector3& _gravity) { PhysicsWorld::Get().SetGravity(_gravity); }
bool Physics::QueriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool _hit) { PhysicsWorld::Get().SetQueriesHitTriggers(_hit); }
void Physics::IgnoreLayerCollision(int _layerA, int _layerB, bool _ignore)
{
  PhysicsWorld::Get().IgnoreLayerCollision(_layerA, _layerB, _ignore);
}
bool Physics::GetIgnoreLayerCollision(int _layerA, int _layerB)
{
  return PhysicsWorld::Get().GetIgnoreLayerCollision(_layerA, _layerB);
}
}  // namespace Platform
