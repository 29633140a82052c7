#pragma once
// What a ray query reports for one collider it crosses.

#include "platform/runtime/MathTypes.h"

namespace Platform
{
class Collider;
class RigidBody;
class GameObject;

struct RaycastHit
{
  Vector3 point{0.0F};
  Vector3 normal{0.0F};
  float distance = 0.0F;
  Collider* collider = nullptr;
  RigidBody* rigidbody = nullptr;    // the body the collider moves with, or none
  GameObject* gameObject = nullptr;  // the collider's object
};
}  // namespace Platform
