#pragma once
// RigidBody: makes its object move under physics. Its shape is made of the solid
// colliders on its object and on child objects that have no body of their own. While it
// is enabled and active it is in the physics world; the world writes its pose to the
// Transform after every step, and a pose changed by code is picked up at the next step.
//
// Kinds: dynamic (moved by forces, gravity and contacts) or kinematic (moved only by
// code: MovePosition/MoveRotation or its Transform; it pushes dynamic bodies with the
// speed of that motion and is never pushed). The kind can be switched at any time; the
// pose is kept and both velocities start at zero in the new kind.
//
// Drag: each step the velocity is multiplied by max(0, 1 - drag * step) (likewise the
// angular velocity with the angular drag). Bullet's own damping is not used.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/ForceMode.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/PoseWatcher.h"

class btRigidBody;
class btCompoundShape;
class btCollisionObject;

namespace Platform
{
class Collider;
class PhysicsWorld;

class RigidBody final : public Component, private PoseWatcher
{
 public:
  // Axes a body may not move along or turn about, combinable.
  enum eConstraints : uint32_t
  {
    None = 0,
    FreezePositionX = 1U << 1,
    FreezePositionY = 1U << 2,
    FreezePositionZ = 1U << 3,
    FreezeRotationX = 1U << 4,
    FreezeRotationY = 1U << 5,
    FreezeRotationZ = 1U << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
  };

  RigidBody();
  ~RigidBody() override;

  float mass() const { return m_mass; }
  // Masses must be above 0; others are reported and ignored.
  void SetMass(float _mass);
  float drag() const { return m_drag; }
  void SetDrag(float _drag);
  float angularDrag() const { return m_angularDrag; }
  void SetAngularDrag(float _drag);
  bool useGravity() const { return m_useGravity; }
  void SetUseGravity(bool _use);
  bool isKinematic() const { return m_isKinematic; }
  void SetKinematic(bool _kinematic);
  uint32_t constraints() const { return m_constraints; }
  void SetConstraints(uint32_t _constraints);
  // Continuous collision for fast bodies is on by default; it keeps small fast bodies
  // from passing through thin walls.
  bool continuousCollision() const { return m_continuous; }
  void SetContinuousCollision(bool _on);

  // Metres per second. A kinematic body's velocity is the speed of its last motion;
  // setting it is reported and ignored.
  Vector3 velocity() const;
  void SetVelocity(const Vector3& _velocity);
  // Radians per second about each world axis.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& _velocity);

  // The body's world pose. Setting it moves the body at once (a teleport) and the
  // Transform with it.
  Vector3 position() const;
  void SetPosition(const Vector3& _position);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& _rotation);
  // Kinematic motion to a target over the next step; pushes what lies in the way.
  void MovePosition(const Vector3& _position);
  void MoveRotation(const Quaternion& _rotation);

  // World-space pushes; ignored by kinematic bodies. Force and Acceleration act over the
  // next step; Impulse and VelocityChange change the velocity at once.
  void AddForce(const Vector3& _force, ForceMode _mode = ForceMode::Force);
  void AddTorque(const Vector3& _torque, ForceMode _mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& _force, const Vector3& _position, ForceMode _mode = ForceMode::Force);

  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  friend Collider* ColliderOf(const btCollisionObject* _object, int _childIndex);
  friend uint32_t LayersOfParts(const btCollisionObject* _object);

  void ApplyVelocityChange(const Vector3& _linear, const Vector3& _angular);
  void MarkDirty();
  void OnPoseChanged() override;

  float m_mass = 1.0F;
  float m_drag = 0.0F;
  float m_angularDrag = 0.05F;
  bool m_useGravity = true;
  bool m_isKinematic = false;
  bool m_continuous = true;
  uint32_t m_constraints = None;

  // Values kept while the body is not in the world, and pushes waiting for the next step.
  Vector3 m_velocity{0.0F};
  Vector3 m_angularVelocity{0.0F};
  Vector3 m_pendingForce{0.0F};         // newtons
  Vector3 m_pendingAcceleration{0.0F};  // metres per second squared
  Vector3 m_pendingTorque{0.0F};        // newton-metres
  Vector3 m_pendingAngularAcceleration{0.0F};
  bool m_hasMoveTarget = false;
  Vector3 m_movePosition{0.0F};
  Quaternion m_moveRotation{1.0F, 0.0F, 0.0F, 0.0F};

  // Kept by the world.
  PhysicsWorld* m_world = nullptr;  // set while registered
  std::unique_ptr<btRigidBody> m_body;
  std::unique_ptr<btCompoundShape> m_compound;  // when the shape has several parts or offsets
  std::vector<Collider*> m_parts;
  bool m_inWorld = false;
  bool m_dirty = true;
  Vector3 m_placedPosition{0.0F};  // the pose last written to or read from the Transform
  Quaternion m_placedRotation{1.0F, 0.0F, 0.0F, 0.0F};
  int m_placedLayer = -1;
  uint32_t m_syncedPose = 0;  // the Transform's pose count at the last sync or write-back
  uint32_t m_serial = 0;      // registration order, for a sync in a fixed order
  bool m_queued = false;      // on the world's list of bodies to look at in the next sync
  Vector3 m_velocityBeforeStep{0.0F};
};
}  // namespace Platform
