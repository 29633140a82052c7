#pragma once
// The record a collision callback receives. It is built for the receiving side: the
// collider, body and object named here are the *other* side, normals point from the
// other collider towards the receiver, and points lie on the other collider's surface.
// Its pointers are valid for the duration of the callback only.

#include <vector>

#include "platform/runtime/MathTypes.h"

namespace Platform
{
class Collider;
class RigidBody;
class GameObject;

struct ContactPoint
{
  Vector3 point{0.0F};
  Vector3 normal{0.0F};
  float separation = 0.0F;  // negative while the shapes overlap
  float impulse = 0.0F;     // applied along the normal in this step
};

struct Collision
{
  Collider* collider = nullptr;        // the other collider
  RigidBody* rigidbody = nullptr;      // its rigid body, or none when it is static
  GameObject* gameObject = nullptr;    // the other collider's object
  Collider* thisCollider = nullptr;    // the receiver's collider in this contact
  std::vector<ContactPoint> contacts;  // empty on an exit
  Vector3 impulse{0.0F};               // sum of the contact impulses of the step, towards the receiver
  Vector3 relativeVelocity{0.0F};      // other body's velocity minus the receiver's, before the step

  int contactCount() const { return static_cast<int>(contacts.size()); }
};
}  // namespace Platform
