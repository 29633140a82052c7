#pragma once
// The 2D contact record a CollisionTracker is fed with. The game has no 2D physics of its
// own; whoever reports 2D contacts fills this record from its own callbacks.

#include <vector>

#include "platform/runtime/Runtime.h"

namespace Morvel
{
struct ContactPoint2D
{
  Platform::Vector2 point{0.0F};
  Platform::Vector2 normal{0.0F};
};

struct Collision2D
{
  Platform::GameObject* gameObject = nullptr;  // the other object
  Platform::Component* rigidBody = nullptr;    // the other object's 2D rigid body
  Platform::Vector2 otherPosition{0.0F};       // the other object's position (x, y)
  std::vector<ContactPoint2D> contacts;
};
}  // namespace Morvel
