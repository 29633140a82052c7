// PhysicsWorld: building rigid bodies from their colliders and keeping their poses in
// step with their Transforms.

#include <algorithm>

#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletParts.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace Platform
{
namespace
{
// Bullet multiplies pushes by these factors, so 0 blocks an axis and 1 leaves it free: with only
// the _y bit set the result is (1, 0, 1).
btVector3 AxisFactors(uint32_t _constraints, uint32_t _x, uint32_t _y, uint32_t _z)
{
  return {(_constraints & _x) != 0 ? 0.0F : 1.0F, (_constraints & _y) != 0 ? 0.0F : 1.0F,
          (_constraints & _z) != 0 ? 0.0F : 1.0F};
}

// Continuous collision sized to the body: the sweep starts when a step moves it more than
// half its smallest half-extent.
void SetUpContinuousCollision(btRigidBody& _body, bool _on)
{
  // A motion threshold of 0 switches the sweep off in Bullet.
  if (!_on)
  {
    _body.setCcdMotionThreshold(0.0F);
    _body.setCcdSweptSphereRadius(0.0F);
    return;
  }
  btVector3 low;
  btVector3 high;
  _body.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
  const btVector3 half = (high - low) * 0.5F;
  // An identity-pose box of 2 x 1 x 4 has half-extents (1, 0.5, 2), so radius is 0.5, the
  // threshold 0.25 and the swept sphere 0.45. The floor of 0.01 keeps a flat shape from giving a
  // threshold of 0, which would turn the sweep off.
  const float radius = std::max(std::min({half.x(), half.y(), half.z()}), 0.01F);
  _body.setCcdMotionThreshold(0.5F * radius);
  _body.setCcdSweptSphereRadius(0.9F * radius);
}
}  // namespace

// Brings Bullet's body up to date with the component: rebuilds it when dirty or moved to another
// layer, then places it. A body outside the world passes the early return but is rebuilt only if
// m_dirty is set.
void PhysicsWorld::SyncBody(RigidBody& _body)
{
  const uint32_t pose = _body.transform().poseVersion();
  // A move target is not in the Transform until WriteBackPoses, so the pose version alone would
  // miss it.
  const bool moveAsked = _body.m_isKinematic && _body.m_hasMoveTarget;
  if (_body.m_inWorld && !_body.m_dirty && !moveAsked && pose == _body.m_syncedPose &&
      _body.gameObject().GetLayer() == _body.m_placedLayer)
  {
    return;  // not moved by code since Bullet last placed it
  }
  _body.m_syncedPose = pose;
  // The layer is handed to Bullet when the body is added to the world, so a change means taking it
  // out and adding it again.
  if (_body.m_inWorld && _body.gameObject().GetLayer() != _body.m_placedLayer)
  {
    _body.m_dirty = true;
  }
  if (_body.m_dirty)
  {
    RebuildBody(_body);
  }
  // RebuildBody leaves the body outside the world when it has no shape, and then there is nothing
  // to place.
  if (_body.m_inWorld)
  {
    PlaceBody(_body);
  }
}

// Keeps the btRigidBody itself, so its velocity survives a rebuild. Calling this for a body
// already outside the world does no harm.
void PhysicsWorld::RemoveBodyFromWorld(RigidBody& _body)
{
  if (_body.m_inWorld && _body.m_body != nullptr)
  {
    m_bullet->world->removeRigidBody(_body.m_body.get());
  }
  _body.m_inWorld = false;
}

// Returns the shape for the whole body, or null when no part has one. The caller must have taken
// the body out of the world, because the old compound it may still point to is freed here.
btCollisionShape* PhysicsWorld::BuildBodyShape(RigidBody& _body, const Vector3& _position, const Quaternion& _rotation)
{
  // Parts without a shape are erased from m_parts itself, so they count again only once they are
  // put back in the list.
  std::vector<Collider*>& parts = _body.m_parts;
  parts.erase(std::remove_if(parts.begin(), parts.end(), [](const Collider* _c) { return _c->m_shape == nullptr; }),
              parts.end());
  if (parts.empty())
  {
    _body.m_compound.reset();
    return nullptr;
  }
  Collider& first = *parts.front();
  // A lone, uncentred part on the body's own object already shares the body's frame, so its shape
  // can be used directly without a compound.
  if (parts.size() == 1 && &first.gameObject() == &_body.gameObject() && first.m_center == Vector3(0.0F))
  {
    _body.m_compound.reset();
    first.m_childIndex = 0;
    return first.m_shape.get();
  }
  // Several parts, offsets or child objects: one compound in the body's own frame.
  auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
  // Undoes the body's rotation to turn world offsets into local ones. For a body at (10, 0, 0)
  // turned +90 degrees about Y, a part centred at (12, 0, 0) is 2 units along world X, which
  // becomes the child offset (0, 0, 2).
  const Quaternion toBody = glm::inverse(_rotation);
  for (size_t i = 0; i < parts.size(); ++i)
  {
    Collider& part = *parts[i];
    const Transform& transform = part.transform();
    const Quaternion partRotation = transform.rotation();
    const Vector3 centre = transform.position() + partRotation * (part.m_center * part.m_builtScale);
    compound->addChildShape(ToBullet(toBody * (centre - _position), toBody * partRotation), part.m_shape.get());
    // Children are appended in the order of m_parts, so this equals the child index Bullet reports
    // for ray hits.
    part.m_childIndex = static_cast<int>(i);
  }
  _body.m_compound = std::move(compound);
  return _body.m_compound.get();
}

void PhysicsWorld::RebuildBody(RigidBody& _body)
{
  RemoveBodyFromWorld(_body);
  // Cleared even if no shape is found below, so a body without colliders is not rebuilt on each
  // sync; m_dirty must be set again once it gets one.
  _body.m_dirty = false;
  const Transform& transform = _body.transform();
  const Vector3 position = transform.position();
  const Quaternion rotation = transform.rotation();
  btCollisionShape* shape = BuildBodyShape(_body, position, rotation);
  if (shape == nullptr)
  {
    return;  // no collider yet: the body joins the world once it has one
  }
  // Created once and reused by later rebuilds. The stored velocities are applied only here;
  // afterwards Bullet's own values carry on.
  if (_body.m_body == nullptr)
  {
    _body.m_body =
        std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(_body.m_mass, nullptr, shape));
    _body.m_body->setLinearVelocity(ToBullet(_body.m_velocity));
    _body.m_body->setAngularVelocity(ToBullet(_body.m_angularVelocity));
  }
  btRigidBody& body = *_body.m_body;
  body.setCollisionShape(shape);
  int flags =
      body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (_body.m_isKinematic)
  {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // Bullet expects a kinematic body to have zero mass, and it must not fall asleep or its motion
    // would go unnoticed.
    body.setMassProps(0.0F, btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  }
  else
  {
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(_body.m_mass, inertia);
    body.setMassProps(_body.m_mass, inertia);
    // Forced, because the plain setter refuses to leave DISABLE_DEACTIVATION, which the body holds
    // if it was kinematic before.
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0.0F);
  }
  // Must follow setMassProps, which marks a body of zero mass as static; writing the flags
  // computed earlier removes that mark from kinematic bodies.
  body.setCollisionFlags(flags);
  body.updateInertiaTensor();
  const bool gravity = _body.m_useGravity && !_body.m_isKinematic;
  // Without this flag Bullet replaces the body's gravity with the world's when it is added, so a
  // body that ignores gravity would fall.
  body.setFlags(gravity ? (body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY) : (body.getFlags() | BT_DISABLE_WORLD_GRAVITY));
  body.setGravity(gravity ? ToBullet(m_settings.gravity) : btVector3(0, 0, 0));
  using C = RigidBody::eConstraints;
  body.setLinearFactor(AxisFactors(_body.m_constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
  body.setAngularFactor(AxisFactors(_body.m_constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
  body.setDamping(0.0F, 0.0F);  // drag is applied by the world each step
  body.setSleepingThresholds(m_settings.sleepLinearSpeed, m_settings.sleepAngularSpeed);
  // The first part sets the surface values of the whole body. front() is valid here because a
  // non-null shape means m_parts is not empty.
  body.setFriction(_body.m_parts.front()->m_friction);
  body.setRestitution(_body.m_parts.front()->m_bounciness);
  SetUpContinuousCollision(body, _body.m_continuous && !_body.m_isKinematic);
  const btTransform pose = ToBullet(position, rotation);
  body.setWorldTransform(pose);
  // With both transforms equal, Bullet sees no motion between them and derives no velocity from
  // the rebuild.
  body.setInterpolationWorldTransform(pose);
  body.setUserPointer(&_body);
  // Ray queries read these indices to tell bodies from standalone colliders, so they are set
  // before the body enters the world.
  body.setUserIndex2(OWNER_BODY);
  body.setUserIndex(ROLE_ON_BODY | (_body.m_isKinematic ? 0 : ROLE_DYNAMIC));
  // The baseline against which SyncBody and PlaceBody detect later changes.
  _body.m_placedPosition = position;
  _body.m_placedRotation = rotation;
  _body.m_placedLayer = _body.gameObject().GetLayer();
  AddToWorld(body, _body.m_placedLayer, true);
  _body.m_inWorld = true;
  if (!_body.m_isKinematic)
  {
    body.activate(true);
  }
}

// Moves a body already in the world to its wanted pose without rebuilding it; m_body must exist.
void PhysicsWorld::PlaceBody(RigidBody& _body)
{
  btRigidBody& body = *_body.m_body;
  const Transform& transform = _body.transform();
  if (_body.m_isKinematic)
  {
    // The target of this step; Bullet turns the motion into the body's velocity.
    const Vector3 position = _body.m_hasMoveTarget ? _body.m_movePosition : transform.position();
    const Quaternion rotation = _body.m_hasMoveTarget ? _body.m_moveRotation : transform.rotation();
    if (position != _body.m_placedPosition || rotation != _body.m_placedRotation)
    {
      // The interpolation transform is left at the old pose on purpose: Bullet divides the
      // difference by the step, so 0.1 units in a step of 0.02 s gives a speed of 5.
      body.setWorldTransform(ToBullet(position, rotation));
      // Refreshes the bounds now, so a ray cast before the next step finds the body in its new
      // place.
      m_bullet->world->updateSingleAabb(&body);
      _body.m_placedPosition = position;
      _body.m_placedRotation = rotation;
    }
    return;
  }
  const Vector3 position = transform.position();
  const Quaternion rotation = transform.rotation();
  // Also true right after RebuildBody, which has placed the body already; going on would wake it
  // for nothing.
  if (position == _body.m_placedPosition && rotation == _body.m_placedRotation)
  {
    return;
  }
  // Moved by code: a teleport, keeping the velocity.
  const btTransform pose = ToBullet(position, rotation);
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  body.activate(true);
  m_bullet->world->updateSingleAabb(&body);
  _body.m_placedPosition = position;
  _body.m_placedRotation = rotation;
}

// Feeds the pushes gathered since the last call into Bullet. Accelerations become velocity here,
// while forces and torques are left for Bullet to integrate during the step. A kinematic body's
// pushes are dropped.
void PhysicsWorld::ApplyPushes(RigidBody& _body, float _step)
{
  btRigidBody& body = *_body.m_body;
  const bool pushed = _body.m_pendingForce != Vector3(0.0F) || _body.m_pendingAcceleration != Vector3(0.0F) ||
                      _body.m_pendingTorque != Vector3(0.0F) || _body.m_pendingAngularAcceleration != Vector3(0.0F);
  if (!_body.m_isKinematic)
  {
    // Woken first, because the velocities below are written only to an active body.
    if (pushed)
    {
      body.activate(true);
    }
    // The factor is applied by hand because setting a velocity bypasses it; applyCentralForce and
    // applyTorque apply it themselves.
    btVector3 linear =
        body.getLinearVelocity() + ToBullet(_body.m_pendingAcceleration * _step) * body.getLinearFactor();
    btVector3 angular =
        body.getAngularVelocity() + ToBullet(_body.m_pendingAngularAcceleration * _step) * body.getAngularFactor();
    // An acceleration of 10 over 0.02 s adds 0.2, then a drag of 0.5 scales the velocity by 0.99.
    // The clamp matters for strong drag: 60 * 0.02 = 1.2 would give -0.2 and reverse the motion.
    linear *= std::max(0.0F, 1.0F - _body.m_drag * _step);
    angular *= std::max(0.0F, 1.0F - _body.m_angularDrag * _step);
    if (body.isActive())
    {
      body.setLinearVelocity(linear);
      body.setAngularVelocity(angular);
    }
    if (_body.m_pendingForce != Vector3(0.0F))
    {
      body.applyCentralForce(ToBullet(_body.m_pendingForce));
    }
    if (_body.m_pendingTorque != Vector3(0.0F))
    {
      body.applyTorque(ToBullet(_body.m_pendingTorque));
    }
  }
  // Taken after drag and accelerations, but before Bullet integrates this step's forces.
  _body.m_velocityBeforeStep = FromBullet(body.getLinearVelocity());
  _body.m_pendingForce = Vector3(0.0F);
  _body.m_pendingAcceleration = Vector3(0.0F);
  _body.m_pendingTorque = Vector3(0.0F);
  _body.m_pendingAngularAcceleration = Vector3(0.0F);
}

// Copies the poses Bullet computed back to the Transforms, and makes kinematic targets final.
void PhysicsWorld::WriteBackPoses()
{
  for (RigidBody* body : m_bodies)
  {
    if (!body->m_inWorld)
    {
      continue;
    }
    Transform& transform = body->transform();
    if (body->m_isKinematic)
    {
      if (body->m_hasMoveTarget)
      {
        // A target lasts one step. The Transform takes it over, so the next PlaceBody reads the
        // same pose and the body stays put.
        body->m_hasMoveTarget = false;
        transform.SetPositionAndRotation(body->m_movePosition, body->m_moveRotation);
        body->m_placedPosition = transform.position();
        body->m_placedRotation = transform.rotation();
        body->m_syncedPose = transform.poseVersion();
      }
      continue;
    }
    if (!body->m_body->isActive())
    {
      continue;  // asleep: nothing moved
    }
    // Shapes are built around the object's origin, so Bullet's pose is the Transform's pose with
    // no offset to undo.
    const btTransform& pose = body->m_body->getWorldTransform();
    transform.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
    // What the Transform holds after its own conversion, so the next sync sees no change.
    body->m_placedPosition = transform.position();
    body->m_placedRotation = transform.rotation();
    body->m_syncedPose = transform.poseVersion();
  }
}
}  // namespace Platform
