#pragma once
// CarBodyRig: how a race car moves. Physics only ever moves the sphere; the visible body
// hangs on a chain of three transforms that the rig keeps on the sphere's contact point:
//   anchor (ModelPosition)  sits under the sphere's centre, on the ground
//     OrientationUp         its up axis follows the ground normal (or world up in the air)
//       OrientationTurn     its local yaw shows the drift
//         ModelParent       holds the car model; its forward is the car's forward
// Each physics step the rig pushes the sphere forward along OrientationUp's forward axis
// and sideways along world X; the car never yaws when it steers, it slides across.
//
// The rig owns no objects: the car template builds the tree and hands the rig its parts.

#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"
#include "race/logic/DriftState.h"

namespace Morvel
{
struct CarStepInput
{
  bool OnGround = false;
  float InputSteer = 0.0F;     // -1..1
  float CurrentSpeed = 0.0F;   // forward acceleration of this frame
  float CurrentRotate = 0.0F;  // sideways acceleration of this frame
  float MaxAngle = 45.0F;      // largest drift yaw, degrees
  float FlightDecelerationFactor = 0.2F;
  float LerpFactorUp = 8.0F;
  float LerpFactorTurn = 4.0F;
  float ForceLateralOnSteering = 1.0F;
};

class CarBodyRig
{
 public:
  Platform::Ref<Platform::Transform> ModelPosition;
  Platform::Ref<Platform::Transform> OrientationUp;
  Platform::Ref<Platform::Transform> OrientationTurn;
  Platform::Ref<Platform::Transform> ModelParent;
  Platform::Ref<Platform::RigidBody> Body;
  Platform::Ref<Platform::SphereCollider> Sphere;

  bool IsComplete() const;
  float Radius() const;
  Platform::Vector3 SphereCentre() const;

  // One physics step of a car that drives (statuses other than Hit and Cannon).
  void StepPhysics(const CarStepInput& _input, float _step);
  // One physics step of a knocked-out car: _t runs from 1 at the hit down to 0, rolling
  // the body over onto its roof and lifting it to the top of the sphere.
  void StepKnockedOut(float _t);
  // Puts the chain straight and stops the sphere (used when the car is placed).
  void ResetMotion();

  const Platform::Vector3& GroundNormal() const { return m_groundNormal; }
  void SetGroundNormal(const Platform::Vector3& _normal) { m_groundNormal = _normal; }
  const Platform::Vector3& LastAddedAccelerationForce() const { return m_lastAddedAccelerationForce; }
  DriftState& Drift() { return m_drift; }
  const DriftState& Drift() const { return m_drift; }

 private:
  Platform::Vector3 m_groundNormal{0.0F, 1.0F, 0.0F};
  Platform::Vector3 m_lastAddedAccelerationForce{0.0F};
  DriftState m_drift;
};
}  // namespace Morvel
