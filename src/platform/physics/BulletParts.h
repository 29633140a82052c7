#pragma once
// BulletParts: the Bullet objects one PhysicsWorld owns, and the tags the world puts on
// every Bullet object it adds. Private to the physics folder.

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace Platform
{
class Collider;

// Kept in btCollisionObject::getUserIndex2: what getUserPointer points at.
enum eBulletOwner : int
{
  OWNER_NONE = 0,
  OWNER_COLLIDER = 1,  // a standalone Collider
  OWNER_BODY = 2,      // a RigidBody
};

// Kept in btCollisionObject::getUserIndex: how the object takes part in pairs.
enum eBulletRole : int
{
  ROLE_TRIGGER = 1,
  ROLE_DYNAMIC = 2,  // a body moved by the solver
  ROLE_ON_BODY = 4,  // a body, or a standalone collider that moves with one
};

// Pairs are made only when the layers collide and the kinds can meet: a trigger with
// anything that has a body (never two triggers), a solid with a solid when one is dynamic.
struct LayerPairFilter final : btOverlapFilterCallback
{
  bool needBroadphaseCollision(btBroadphaseProxy* _proxy0, btBroadphaseProxy* _proxy1) const override;
};

// One collider a ray crossed, at a fraction of the ray's length.
struct RayHitRecord
{
  float fraction = 1.0F;
  btVector3 normal;
  Collider* collider = nullptr;
};

struct BulletParts
{
  BulletParts();
  ~BulletParts();

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  LayerPairFilter filter;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  std::vector<RayHitRecord> rayRecords;  // a ray's hits, the storage kept from ray to ray
};

// The collider a Bullet object (and, for a body's compound shape, a child index) stands for.
Collider* ColliderOf(const btCollisionObject* _object, int _childIndex);
// The layer bits of every collider a body's Bullet object stands for (0 for none).
uint32_t LayersOfParts(const btCollisionObject* _object);
}  // namespace Platform
