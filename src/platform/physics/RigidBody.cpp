/*
 * Keeps a physics body's settings, velocities and waiting pushes, and passes them between game
 * code and the Bullet body. Setters store their value first, then either flag the body for the
 * world, write straight to Bullet, or do both. Getters trust Bullet only while the body is in the
 * world and otherwise answer from the stored fields or the Transform. Kinematic move targets and
 * continuous pushes are only recorded here and wait for the world's next sync or step. Enabling
 * registers the body, and calls that need the world are skipped while m_world is null.
 */
#include "platform/physics/RigidBody.h"

#include <string>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/MotionInterpolation.h"
#include "platform/runtime/Transform.h"

namespace Platform
{
// Defined here because the header only forward-declares the Bullet types, and the unique_ptr
// members need them complete to delete them.
RigidBody::RigidBody() = default;

RigidBody::~RigidBody()
{
  if (m_world != nullptr)
  {
    // Runs while the members are still alive, so the world can let go of the body before m_body
    // and m_compound are freed.
    m_world->Unregister(*this);
  }
}

// The flag is set even without a world, so a setting changed while the body is unregistered is not
// lost.
void RigidBody::MarkDirty()
{
  m_dirty = true;
  if (m_world != nullptr)
  {
    m_world->MarkMembershipDirty();
  }
}

// Besides being the PoseWatcher callback, this is called directly by MovePosition and
// MoveRotation, whose target leaves the Transform untouched.
void RigidBody::OnPoseChanged()
{
  if (m_world != nullptr)
  {
    m_world->MarkChanged(*this);
  }
}

void RigidBody::SetMass(float _mass)
{
  // Written as a negated test so that NaN is refused too. A mass above 0 is what lets AddForce
  // divide by it.
  if (!(_mass > 0.0F))
  {
    Console::Error("RigidBody mass must be above 0; keeping " + std::to_string(m_mass));
    return;
  }
  m_mass = _mass;
  MarkDirty();
}

void RigidBody::SetDrag(float _drag)
{
  if (!(_drag >= 0.0F))
  {
    Console::Error("RigidBody drag must not be negative; keeping " + std::to_string(m_drag));
    return;
  }
  // No MarkDirty here: Bullet's own damping is not used, so its body holds no copy of the drag to
  // refresh.
  m_drag = _drag;
}

void RigidBody::SetAngularDrag(float _drag)
{
  if (!(_drag >= 0.0F))
  {
    Console::Error("RigidBody angular drag must not be negative; keeping " + std::to_string(m_angularDrag));
    return;
  }
  m_angularDrag = _drag;
}

void RigidBody::SetUseGravity(bool _use)
{
  if (m_useGravity != _use)
  {
    m_useGravity = _use;
    MarkDirty();
  }
}

void RigidBody::SetKinematic(bool _kinematic)
{
  if (m_isKinematic == _kinematic)
  {
    return;
  }
  // The pose stays where it is (the world takes it from the Transform, which the last
  // step wrote); the motion starts afresh in the new kind. A pose code gave the Transform
  // since that step wins: it is where the body was just put.
  const bool movedByCode = transform().position() != m_placedPosition || transform().rotation() != m_placedRotation;
  // The pose is copied only if the Transform still equals the last placed one. If the body was
  // placed at x = 2 and code has since set x = 5, the copy is skipped and 5 stands.
  if (m_body != nullptr && m_inWorld && !movedByCode)
  {
    const btTransform& pose = m_body->getWorldTransform();
    transform().SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
  }
  m_isKinematic = _kinematic;
  // A target left over from the kinematic kind would otherwise keep being reported by position()
  // and rotation().
  m_hasMoveTarget = false;
  m_velocity = Vector3(0.0F);
  m_angularVelocity = Vector3(0.0F);
  // Both stores are cleared, because velocity() reads either one depending on m_inWorld.
  if (m_body != nullptr)
  {
    m_body->setLinearVelocity(btVector3(0, 0, 0));
    m_body->setAngularVelocity(btVector3(0, 0, 0));
  }
  MarkDirty();
}

void RigidBody::SetConstraints(uint32_t _constraints)
{
  m_constraints = _constraints;
  MarkDirty();
}

void RigidBody::SetContinuousCollision(bool _on)
{
  m_continuous = _on;
  MarkDirty();
}

Vector3 RigidBody::velocity() const
{
  return m_body != nullptr && m_inWorld ? FromBullet(m_body->getLinearVelocity()) : m_velocity;
}

void RigidBody::SetVelocity(const Vector3& _velocity)
{
  if (m_isKinematic)
  {
    return;  // a kinematic body's velocity is the speed of its motion
  }
  // Stored as well as passed on, since velocity() answers from this field while the body is out of
  // the world.
  m_velocity = _velocity;
  if (m_body != nullptr)
  {
    m_body->setLinearVelocity(ToBullet(_velocity));
    // Setting a velocity does not wake a sleeping Bullet body, so it is activated explicitly.
    m_body->activate(true);
  }
}

Vector3 RigidBody::angularVelocity() const
{
  return m_body != nullptr && m_inWorld ? FromBullet(m_body->getAngularVelocity()) : m_angularVelocity;
}

void RigidBody::SetAngularVelocity(const Vector3& _velocity)
{
  if (m_isKinematic)
  {
    return;
  }
  m_angularVelocity = _velocity;
  if (m_body != nullptr)
  {
    m_body->setAngularVelocity(ToBullet(_velocity));
    m_body->activate(true);
  }
}

Vector3 RigidBody::position() const
{
  // A waiting move target counts as the pose already, so code that reads the position and moves on
  // from it builds on its own last request.
  if (m_hasMoveTarget)
  {
    return m_movePosition;
  }
  return m_body != nullptr && m_inWorld ? FromBullet(m_body->getWorldTransform().getOrigin()) : transform().position();
}

Quaternion RigidBody::rotation() const
{
  if (m_hasMoveTarget)
  {
    return m_moveRotation;
  }
  return m_body != nullptr && m_inWorld ? FromBullet(m_body->getWorldTransform().getRotation())
                                        : transform().rotation();
}

void RigidBody::SetPosition(const Vector3& _position)
{
  // Dropped first, or position() would go on answering with the old target after the teleport.
  m_hasMoveTarget = false;
  transform().SetPosition(_position);  // the world sees the changed Transform and teleports the body
  if (m_world != nullptr)
  {
    // Syncing now, not at the next step, makes the teleport take effect before this call returns.
    m_world->Sync();
  }
}

void RigidBody::SetRotation(const Quaternion& _rotation)
{
  m_hasMoveTarget = false;
  transform().SetRotation(_rotation);
  if (m_world != nullptr)
  {
    m_world->Sync();
  }
}

void RigidBody::MovePosition(const Vector3& _position)
{
  if (!m_isKinematic)
  {
    SetPosition(_position);  // a dynamic body has no motion of its own to follow; it is placed
    return;
  }
  // Only the first move fills in the other half of the target. MovePosition followed by
  // MoveRotation therefore keeps both, and a lone MovePosition holds the current rotation.
  if (!m_hasMoveTarget)
  {
    m_moveRotation = rotation();
  }
  m_movePosition = _position;
  m_hasMoveTarget = true;
  OnPoseChanged();  // the target is placed at the next sync
}

void RigidBody::MoveRotation(const Quaternion& _rotation)
{
  if (!m_isKinematic)
  {
    SetRotation(_rotation);
    return;
  }
  if (!m_hasMoveTarget)
  {
    m_movePosition = position();
  }
  // Normalized because callers may pass a product of rotations that has drifted from unit length.
  m_moveRotation = glm::normalize(_rotation);
  m_hasMoveTarget = true;
  OnPoseChanged();  // the target is placed at the next sync
}

// In the world, Bullet's per-axis factors filter the change: with a linear factor of (1, 0, 1), a
// change of (3, 2, 0) adds (3, 0, 0). Outside it, the change gathers in the stored velocities.
void RigidBody::ApplyVelocityChange(const Vector3& _linear, const Vector3& _angular)
{
  if (m_body != nullptr && m_inWorld)
  {
    m_body->setLinearVelocity(m_body->getLinearVelocity() + ToBullet(_linear) * m_body->getLinearFactor());
    m_body->setAngularVelocity(m_body->getAngularVelocity() + ToBullet(_angular) * m_body->getAngularFactor());
    m_body->activate(true);
  }
  else
  {
    m_velocity += _linear;
    m_angularVelocity += _angular;
  }
}

// Force and Acceleration add up in separate sums until the step, as only the former depends on
// mass. An impulse acts at once: 10 on a mass of 2 adds 5 metres per second.
void RigidBody::AddForce(const Vector3& _force, ForceMode _mode)
{
  if (m_isKinematic)
  {
    return;
  }
  switch (_mode)
  {
    case ForceMode::Force:
      m_pendingForce += _force;
      break;
    case ForceMode::Acceleration:
      m_pendingAcceleration += _force;
      break;
    case ForceMode::Impulse:
      ApplyVelocityChange(_force / m_mass, Vector3(0.0F));
      break;
    case ForceMode::VelocityChange:
      ApplyVelocityChange(_force, Vector3(0.0F));
      break;
  }
}

void RigidBody::AddTorque(const Vector3& _torque, ForceMode _mode)
{
  if (m_isKinematic)
  {
    return;
  }
  switch (_mode)
  {
    case ForceMode::Force:
      m_pendingTorque += _torque;
      break;
    case ForceMode::Acceleration:
      m_pendingAngularAcceleration += _torque;
      break;
    case ForceMode::Impulse:
      if (m_body != nullptr && m_inWorld)
      {
        // The angular counterpart of dividing by mass. The world-space inverse inertia exists only
        // in the Bullet body, so the impulse cannot be converted without it.
        ApplyVelocityChange(Vector3(0.0F), FromBullet(m_body->getInvInertiaTensorWorld() * ToBullet(_torque)));
      }
      else
      {
        Console::Warning("RigidBody '" + GetName() + "' is not in the physics world; its torque impulse is dropped");
      }
      break;
    case ForceMode::VelocityChange:
      ApplyVelocityChange(Vector3(0.0F), _torque);
      break;
  }
}

void RigidBody::AddForceAtPosition(const Vector3& _force, const Vector3& _position, ForceMode _mode)
{
  AddForce(_force, _mode);
  // The push also turns the body about position(): a force of (0, 0, 10) at an arm of (1, 0, 0)
  // gives a torque of (0, -10, 0).
  const Vector3 arm = _position - position();
  AddTorque(glm::cross(arm, _force), _mode);
}

// A body outside the world counts as awake.
bool RigidBody::IsSleeping() const { return m_body != nullptr && m_inWorld && !m_body->isActive(); }

void RigidBody::WakeUp()
{
  if (m_body != nullptr)
  {
    m_body->activate(true);
  }
}

void RigidBody::OnEnable()
{
  PhysicsWorld::Get().Register(*this);
  // Bodies move in fixed steps: a drawing engine shows them between two.
  if (MotionInterpolation* interpolation = MotionInterpolation::Current())
  {
    interpolation->Follow(transform());
  }
}

void RigidBody::OnDisable()
{
  if (m_world != nullptr)
  {
    m_world->Unregister(*this);
  }
  if (MotionInterpolation* interpolation = MotionInterpolation::Current())
  {
    interpolation->Unfollow(transform());
  }
}

// Reuses the disable path; the m_world test there keeps a body that is already unregistered from
// being unregistered again.
void RigidBody::OnDestroy() { OnDisable(); }
}  // namespace Platform
