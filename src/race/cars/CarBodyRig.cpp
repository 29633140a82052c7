/*
 * Pushes a physics sphere and fits the visible chain of transforms to wherever it has got to.
 * StepPhysics seats and tilts the chain first, then adds forces along the newly tilted forward
 * axis. The ground normal comes from outside and should be current before a grounded step. The
 * transforms' rotations, the last drive force and the drift carry over between steps until
 * ResetMotion clears them.
 */
#include "race/cars/CarBodyRig.h"

#include <algorithm>

#include "race/logic/CarDriveRules.h"

namespace Morvel
{
namespace
{
using Platform::Quaternion;
using Platform::Vector3;

// The clamp keeps a factor multiplied by a long step from overshooting the goal.
Vector3 Lerp(const Vector3& _a, const Vector3& _b, float _t) { return _a + (_b - _a) * std::clamp(_t, 0.0F, 1.0F); }

Quaternion Slerp(const Quaternion& _a, const Quaternion& _b, float _t)
{
  return glm::normalize(glm::slerp(_a, _b, std::clamp(_t, 0.0F, 1.0F)));
}

// The shortest rotation that takes _from onto _to (both non-zero).
Quaternion FromTo(const Vector3& _from, const Vector3& _to)
{
  const Vector3 a = glm::normalize(_from);
  const Vector3 b = glm::normalize(_to);
  const float cosine = glm::dot(a, b);
  if (cosine > 0.999999F)
  {
    return Platform::IdentityRotation();
  }
  if (cosine < -0.999999F)
  {
    // Opposite: half a turn about any axis square to both.
    Vector3 axis = glm::cross(Platform::Axis::RIGHT, a);
    // When the vector itself lies along the right axis, that cross product vanishes, so the up
    // axis is used instead.
    axis = glm::length(axis) < 1e-3F ? glm::cross(Platform::Axis::UP, a) : axis;
    return Platform::AngleAxis(180.0F, glm::normalize(axis));
  }
  const Vector3 axis = glm::cross(a, b);
  // Half-angle form without trigonometry: at 90 degrees both parts have length 1 and normalise to
  // 0.707. At 180 degrees it would be all zero, hence the branch above.
  return glm::normalize(Quaternion(1.0F + cosine, axis.x, axis.y, axis.z));
}
}  // namespace

bool CarBodyRig::IsComplete() const
{
  return ModelPosition && OrientationUp && OrientationTurn && ModelParent && Body && Sphere;
}

float CarBodyRig::Radius() const
{
  const Platform::SphereCollider* sphere = Sphere.Get();
  if (sphere == nullptr)
  {
    return 0.0F;
  }
  const Vector3 scale = sphere->transform().lossyScale();
  // The largest axis scale counts: radius 0.5 under scale (1, 2, 1) gives 1.
  return sphere->radius() * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

Vector3 CarBodyRig::SphereCentre() const
{
  const Platform::SphereCollider* sphere = Sphere.Get();
  return sphere == nullptr ? Vector3{0.0F} : sphere->transform().TransformPoint(sphere->center());
}

void CarBodyRig::StepPhysics(const CarStepInput& _input, float _step)
{
  if (!IsComplete())
  {
    return;
  }
  Platform::Transform& anchor = *ModelPosition;
  Platform::Transform& up = *OrientationUp;
  Platform::Transform& turn = *OrientationTurn;
  Platform::RigidBody& body = *Body;

  anchor.SetPosition(SphereCentre() - Vector3(0.0F, Radius(), 0.0F));

  const float targetYaw = m_drift.Step(_input.InputSteer, _input.CurrentRotate, _input.MaxAngle);

  const Vector3 currentUp = up.up();
  // In the air two blends multiply, so the car levels slowly: with a 0.02 s step and LerpFactorUp
  // 8, 0.2 * 0.16 = 3.2 percent of the gap per step, against 16 percent on the ground.
  const Vector3 targetUp = _input.OnGround ? m_groundNormal : Lerp(currentUp, Platform::Axis::UP, 10.0F * _step);
  const Vector3 newUp = Lerp(currentUp, targetUp, _input.LerpFactorUp * _step);
  // FromTo needs a non-zero vector, and opposite directions can cancel out in the blend.
  if (glm::length(newUp) > 1e-5F)
  {
    up.SetRotation(FromTo(currentUp, newUp) * up.rotation());
  }

  // The yaw sits below OrientationUp, whose forward drives the car, so drifting does not change
  // the push.
  turn.SetLocalRotation(
      Slerp(turn.localRotation(), Platform::EulerToQuaternion({0.0F, targetYaw, 0.0F}), _input.LerpFactorTurn * _step));

  const Vector3 drive = _input.OnGround
                            ? up.forward() * _input.CurrentSpeed
                            : CarDriveRules::AirPush(m_lastAddedAccelerationForce, _input.FlightDecelerationFactor);
  // Kept because each push in the air is computed from the previous one, starting with the last on
  // the ground.
  m_lastAddedAccelerationForce = drive;
  body.AddForce(drive, Platform::ForceMode::Acceleration);
  body.AddForce(Platform::Axis::RIGHT * _input.CurrentRotate * _input.ForceLateralOnSteering,
                Platform::ForceMode::Acceleration);
}

void CarBodyRig::StepKnockedOut(float _t)
{
  if (!IsComplete())
  {
    return;
  }
  Platform::Transform& up = *OrientationUp;
  // _t weighs the current pose: 1 changes nothing, 0 lands on the roof at once.
  up.SetLocalRotation(Slerp(Platform::EulerToQuaternion({180.0F, 0.0F, 0.0F}), up.localRotation(), _t));
  Platform::Transform& anchor = *ModelPosition;
  anchor.SetPosition(Lerp(SphereCentre() + Vector3(0.0F, Radius(), 0.0F), anchor.position(), _t));
}

void CarBodyRig::ResetMotion()
{
  if (OrientationUp)
  {
    OrientationUp->SetLocalRotation(Platform::IdentityRotation());
  }
  if (OrientationTurn)
  {
    OrientationTurn->SetLocalRotation(Platform::IdentityRotation());
  }
  if (Platform::RigidBody* body = Body.Get())
  {
    body->SetUseGravity(true);
    // A kinematic body is not moved by velocity, so only a simulated one needs stopping.
    if (!body->isKinematic())
    {
      body->SetVelocity(Vector3{0.0F});
      body->SetAngularVelocity(Vector3{0.0F});
    }
  }
  m_lastAddedAccelerationForce = Vector3{0.0F};
  m_drift.Reset();
}
}  // namespace Morvel
