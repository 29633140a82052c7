#pragma once
// CollisionInfo: what a CollisionTracker knows of one body in contact: how many contacts
// are open with it and the average direction of the contacts since the last reset.

#include <cstdint>

#include "platform/runtime/Runtime.h"

namespace Morvel
{
struct CollisionInfo
{
  explicit CollisionInfo(Platform::Component* _rigidBody) : RigidBody(_rigidBody) {}

  int32_t NumCumulativeCollisions = 0;
  float AverageImpulse = 0.0F;  // never written
  Platform::Ref<Platform::Component> RigidBody;
  Platform::Vector2 AverageImpulseVec{0.0F};
  Platform::Vector2 AverageImpulseDir{0.0F};

  void ResetCollisionData();
  void AddCollisionData(const Platform::Vector2& _vec, const Platform::Vector2& _dir);
  void OneCollisionEntered() { ++NumCumulativeCollisions; }
  void OneCollisionExited();
};
}  // namespace Morvel
