#pragma once
// Collider: the shape an object has for physics. It registers with the physics world
// while it is enabled and active, and leaves it (ending its contacts, with exit events)
// when it is disabled or destroyed.
//
// Ownership: the collider owns its Bullet shape. A solid collider on an object with a
// RigidBody, or below one, is part of that body's shape and moves with it; any other
// collider (and every trigger) owns a Bullet object of its own that follows its
// Transform at each step. The world decides which, and rebuilds both when the shape,
// the scale or the membership changes. While registered it watches its Transform, so a
// sync only looks at colliders whose transform chain or layer changed.

#include <cstdint>
#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/PoseWatcher.h"

class btCollisionShape;
class btCollisionObject;

namespace Platform
{
class RigidBody;
class PhysicsWorld;

class Collider : public Component, private PoseWatcher
{
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return m_isTrigger; }
  void SetTrigger(bool _trigger);
  // Offset of the shape from the object's origin, in the object's local space.
  const Vector3& center() const { return m_center; }
  void SetCenter(const Vector3& _center);
  float friction() const { return m_friction; }
  void SetFriction(float _friction);
  float bounciness() const { return m_bounciness; }
  void SetBounciness(float _bounciness);

  // The body this collider moves with (on its object or a parent), or none.
  RigidBody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // The shape at the object's world scale, centred on the origin, or none when the
  // collider's data cannot make one. Built when first needed and again after
  // ShapeChanged or a change of scale.
  virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& _scale) const = 0;
  // Meshes cannot join a moving body's shape: they always stand alone.
  virtual bool CanJoinBody() const { return true; }
  // Subclass setters call this when the shape's dimensions change.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;

  void OnPoseChanged() override;

  bool m_isTrigger = false;
  Vector3 m_center{0.0F};
  float m_friction = 0.6F;
  float m_bounciness = 0.0F;

  // Kept by the world.
  PhysicsWorld* m_world = nullptr;              // set while registered
  std::unique_ptr<btCollisionShape> m_shape;    // scaled to m_builtScale
  std::unique_ptr<btCollisionObject> m_object;  // when standing alone
  RigidBody* m_body = nullptr;                  // the body it moves with, if any
  bool m_isPart = false;                        // part of m_body's shape (else standalone)
  int m_childIndex = 0;                         // its index in that body's compound
  uint32_t m_serial = 0;                        // registration order, for deterministic event order
  Vector3 m_builtScale{1.0F};
  Vector3 m_placedPosition{0.0F};  // the pose the standalone object was last given
  Quaternion m_placedRotation{1.0F, 0.0F, 0.0F, 0.0F};
  int m_placedLayer = -1;
  // The Transform's pose count when the world last brought this collider up to date: while
  // it is the same (and nothing else changed) the next sync has nothing to read.
  uint32_t m_syncedPose = 0;
  bool m_shapeDirty = true;
  bool m_queued = false;  // on the world's list of colliders to look at in the next sync
};
}  // namespace Platform
