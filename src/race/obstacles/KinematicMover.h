#pragma once
// KinematicMover: how the race's moving obstacles put their object where it must be. An
// obstacle with a (kinematic) rigid body is moved through the body, so that the physics
// step carries the motion's speed into the cars it pushes; one without a body is simply
// placed. The first placement of a run is a teleport either way.

#include "platform/physics/RigidBody.h"
#include "platform/runtime/Runtime.h"

namespace Morvel
{
class KinematicMover
{
 public:
  static void Place(Platform::Transform& _transform, const Platform::Vector3& _position, bool _teleport);
  static void Turn(Platform::Transform& _transform, const Platform::Quaternion& _rotation, bool _teleport);
};
}  // namespace Morvel
