#pragma once
// How a push given to a rigid body is read (see RigidBody::AddForce).

namespace Platform
{
enum class ForceMode
{
  Force,           // newtons, over the coming step: depends on mass
  Acceleration,    // metres per second squared, over the coming step: ignores mass
  Impulse,         // newton-seconds, at once: depends on mass
  VelocityChange,  // metres per second, at once: ignores mass
};

// Whether a query reports trigger colliders. UseGlobal follows Physics::QueriesHitTriggers().
enum class QueryTriggerInteraction
{
  UseGlobal,
  Ignore,
  Collide,
};
}  // namespace Platform
