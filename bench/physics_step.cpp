// The cost of one physics step of a race-sized world through our layer (components,
// pose sync, contact and trigger events delivered to components) as a ratio to Bullet's
// own stepSimulation on the same world built directly, and likewise for the rays a race
// frame casts (a shadow ray and a look-ahead ray per car, a cannon's 20 preview segments).
// Both worlds run the same script (cars pushed, balls fired, obstacles swung, the same
// rays) in this process, so the ratios are measured in one run. The raw world has the
// settings our layer gives Bullet: the settings file's solver iterations, gravity and
// sleep speeds, split impulses, no solver shuffling, deterministic pairs, the same
// friction, continuous collision and angular drag, the same mesh-edge contact fix.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Runtime.h"

namespace
{
using namespace Platform;
using Clock = std::chrono::steady_clock;

// Simulated seconds per step, for both worlds: 300 steps make 6 seconds of race.
constexpr float STEP = 0.02F;
constexpr int STEPS = 300;
constexpr int CARS = 5;
constexpr int BALLS = 20;
constexpr int OBSTACLES = 10;
constexpr int ROAD_WIDTH = 50;    // quads
constexpr int ROAD_LENGTH = 200;  // quads: 50 * 200 * 2 = 20,000 triangles
constexpr float SLOPE = 0.05F;

// Builds a grid of 51 x 201 = 10,251 vertices. x runs from -10 to 10 (50 * 0.4 - 10), z from 0 to
// 200, and the road drops 10 units over that length, with bumps of at most 0.05 so that the
// triangles are not all in one plane.
std::shared_ptr<PhysicsMesh> Road()
{
  auto mesh = std::make_shared<PhysicsMesh>();
  for (int z = 0; z <= ROAD_LENGTH; ++z)
  {
    for (int x = 0; x <= ROAD_WIDTH; ++x)
    {
      const float bump = 0.05F * std::sin(static_cast<float>(x) * 0.7F) * std::sin(static_cast<float>(z) * 0.3F);
      mesh->vertices.emplace_back(static_cast<float>(x) * 0.4F - 10.0F, -SLOPE * static_cast<float>(z) + bump,
                                  static_cast<float>(z));
    }
  }
  // Row by row index of a grid vertex, matching the order of the loops above: at(3, 2) is 2 * 51 +
  // 3 = 105.
  const auto at = [](int _x, int _z) { return static_cast<uint32_t>(_z * (ROAD_WIDTH + 1) + _x); };
  for (int z = 0; z < ROAD_LENGTH; ++z)
  {
    for (int x = 0; x < ROAD_WIDTH; ++x)
    {
      // Two triangles a quad, sharing the diagonal from (x, z + 1) to (x + 1, z). Both are wound
      // so that their normals point up; keep the order of the corners the same in both if it is
      // changed.
      mesh->indices.insert(mesh->indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
      mesh->indices.insert(mesh->indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
    }
  }
  return mesh;
}

// The script both worlds follow.
Vector3 CarStart(int _i) { return {-8.0F + 4.0F * static_cast<float>(_i), 1.5F, 5.0F}; }
// The spacing of 0.9 is less than a ball's diameter of 1.0, so neighbours start 0.1 into each
// other and the solver has contacts between balls from the start. The row spans x from -9 to 8.1,
// inside the road.
Vector3 BallStart(int _i) { return {-9.0F + 0.9F * static_cast<float>(_i), 6.0F, 190.0F}; }
Vector3 BallVelocity(int _i) { return {0.3F * static_cast<float>(_i % 5 - 2), 2.0F, -40.0F}; }
// Depends on nothing but the index and the step, so both worlds put the obstacles in the same
// places. The phase grows by 0.04 a step, a full swing in about 157 steps, and neighbours are one
// radian apart. The height follows the slope: obstacle 0 stands at z = 20, where the road is near
// -1, with its centre at 0.
Vector3 ObstaclePosition(int _i, int _step)
{
  const float phase = static_cast<float>(_step) * STEP * 2.0F + static_cast<float>(_i);
  return {4.0F * std::sin(phase), 1.0F - SLOPE * (20.0F + 17.0F * _i), 20.0F + 17.0F * static_cast<float>(_i)};
}
constexpr float CAR_PUSH = 30.0F;
constexpr float FRICTION = 0.6F;       // a collider's default
constexpr float ANGULAR_DRAG = 0.05F;  // a body's default

// The rays of one frame, from the cars' positions: down for the shadow, ahead for the
// driver, and the segments of a cannon's aim.
constexpr int PREVIEW_SEGMENTS = 20;
constexpr float SHADOW_DROP = 40.0F;
constexpr float LOOK_AHEAD = 20.0F;
// A point on a ballistic arc, 0.1 s after the one before; 4.9 is half of gravity's 9.8. Point 20
// (t = 2) is at (2, -5.6, 100), just under the road's -5 there, so the arc crosses the road near
// its end.
Vector3 PreviewDot(int _i)
{
  const float t = 0.1F * static_cast<float>(_i);
  return Vector3(0.0F, 2.0F, 150.0F) + Vector3(1.0F, 6.0F, -25.0F) * t + Vector3(0.0F, -4.9F, 0.0F) * t * t;
}

// Casts two rays a car and one for each preview segment, 30 for five cars, and counts those that
// hit. The cast function takes a start, a unit direction and a length, so both worlds get exactly
// the same queries for the same car positions.
template <class CastFn>
long CastFrameRays(const std::vector<Vector3>& _cars, CastFn&& _cast)
{
  long hits = 0;
  for (const Vector3& car : _cars)
  {
    hits += _cast(car + Vector3(0.0F, 1.0F, 0.0F), Vector3(0.0F, -1.0F, 0.0F), SHADOW_DROP) ? 1 : 0;
    hits += _cast(car, Vector3(0.0F, 0.0F, 1.0F), LOOK_AHEAD) ? 1 : 0;
  }
  for (int i = 0; i < PREVIEW_SEGMENTS; ++i)
  {
    // Dividing by the length is fine here: z changes by -2.5 between neighbouring points, so no
    // segment has zero length.
    const Vector3 segment = PreviewDot(i + 1) - PreviewDot(i);
    hits += _cast(PreviewDot(i), segment / glm::length(segment), glm::length(segment)) ? 1 : 0;
  }
  return hits;
}

// Sits on the balls as well as the cars, so that the measured step includes delivering events to
// components and reading their contact counts, work the raw world does not have.
class CarListener : public Component
{
 public:
  void OnCollisionEnter(const Collision& _c) override { m_count += _c.contactCount(); }
  void OnCollisionStay(const Collision& _c) override { m_count += _c.contactCount(); }
  void OnCollisionExit(const Collision&) override { ++m_count; }
  void OnTriggerEnter(Collider&) override { ++m_count; }
  void OnTriggerExit(Collider&) override { ++m_count; }
  long m_count = 0;
};

struct OurWorld
{
  Engine engine;
  PhysicsWorld* world = nullptr;
  std::vector<RigidBody*> cars;
  std::vector<RigidBody*> balls;
  std::vector<Transform*> obstacles;

  OurWorld()
  {
    world = &PhysicsWorld::Of(engine);
    GameObject* road = GameObject::Create("Road");
    road->AddComponent<MeshCollider>()->SetMesh(Road());
    for (float side : {-11.0F, 11.0F})
    {
      // The inner faces are at x = -10.5 and 10.5, half a unit beyond the road's edges. Each wall
      // reaches from y = -10 to 2, which covers the road's whole drop from 0 to -10.
      GameObject* wall = GameObject::Create("Wall");
      wall->transform().SetPosition({side, -4.0F, 100.0F});
      wall->AddComponent<BoxCollider>()->SetSize({1.0F, 12.0F, 200.0F});
    }
    GameObject* goal = GameObject::Create("Goal");
    goal->transform().SetPosition({0, -9.0F, 180.0F});
    auto* goalBox = goal->AddComponent<BoxCollider>();
    goalBox->SetSize({20, 4, 2});
    goalBox->SetTrigger(true);
    for (int i = 0; i < CARS; ++i)
    {
      GameObject* car = GameObject::Create("Car");
      car->transform().SetPosition(CarStart(i));
      car->AddComponent<SphereCollider>()->SetRadius(1.0F);
      car->AddComponent<CarListener>();
      cars.push_back(car->AddComponent<RigidBody>());
    }
    for (int i = 0; i < BALLS; ++i)
    {
      GameObject* ball = GameObject::Create("Ball");
      ball->transform().SetPosition(BallStart(i));
      ball->AddComponent<SphereCollider>()->SetRadius(0.5F);
      ball->AddComponent<CarListener>();
      balls.push_back(ball->AddComponent<RigidBody>());
      balls.back()->SetVelocity(BallVelocity(i));
    }
    for (int i = 0; i < OBSTACLES; ++i)
    {
      GameObject* pole = GameObject::Create("Pole");
      pole->transform().SetPosition(ObstaclePosition(i, 0));
      pole->AddComponent<BoxCollider>()->SetSize({1.0F, 3.0F, 1.0F});
      pole->AddComponent<RigidBody>()->SetKinematic(true);
      obstacles.push_back(&pole->transform());
    }
    // Called in the constructor, which TimeRun does not time, so the work it does for the new
    // objects stays out of the measured steps.
    world->Sync();
  }

  void Step(int _step)
  {
    for (RigidBody* car : cars)
    {
      car->AddForce({0, 0, CAR_PUSH}, ForceMode::Acceleration);
    }
    // Once a simulated second the balls go back to their start and are fired again, which keeps
    // them in play for the whole run. With steps 1 to 300 this happens six times; the constructor
    // fires the first volley.
    if (_step % 50 == 0)
    {
      for (int i = 0; i < BALLS; ++i)
      {
        balls[static_cast<size_t>(i)]->SetPosition(BallStart(i));
        balls[static_cast<size_t>(i)]->SetVelocity(BallVelocity(i));
      }
    }
    for (int i = 0; i < OBSTACLES; ++i)
    {
      obstacles[static_cast<size_t>(i)]->SetPosition(ObstaclePosition(i, _step));
    }
    // Calls the physics system directly rather than stepping a whole engine frame, so no other
    // system's work enters the ratio.
    world->OnFixedStep(STEP);
  }

  long CastRays()
  {
    // Clearing keeps the vector's capacity, so after the first call this timed function does not
    // allocate for the positions.
    carPositions.clear();
    for (RigidBody* car : cars)
    {
      carPositions.push_back(car->position());
    }
    return CastFrameRays(carPositions,
                         [this](const Vector3& _from, const Vector3& _direction, float _length)
                         {
                           RaycastHit hit;
                           return world->Raycast(_from, _direction, hit, _length, 0xFFFFFFFFU,
                                                 QueryTriggerInteraction::Ignore);
                         });
  }

  std::vector<Vector3> carPositions;
};

// The contact fix our layer installs: contacts on a mesh's shared edges bent onto the
// face, a sphere's contact moved to the point of the sphere facing along the new normal.
void RecentreSphere(btManifoldPoint& _cp, const btCollisionObjectWrapper* _a, const btCollisionObjectWrapper* _b)
{
  // Bullet's normal points from B towards A, and the distance is negative when they overlap. For a
  // sphere of radius 1 with its centre 0.9 above flat ground, the distance is -0.1: the point on
  // the sphere becomes y = -0.1 and the point on the ground -0.1 + 0.1 = 0.
  const btVector3& normal = _cp.m_normalWorldOnB;
  const btScalar distance = _cp.getDistance();
  if (_a->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
  {
    const auto* sphere = static_cast<const btSphereShape*>(_a->getCollisionShape());
    _cp.m_positionWorldOnA = _a->getWorldTransform().getOrigin() - normal * sphere->getRadius();
    _cp.m_positionWorldOnB = _cp.m_positionWorldOnA - normal * distance;
  }
  else if (_b->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
  {
    const auto* sphere = static_cast<const btSphereShape*>(_b->getCollisionShape());
    _cp.m_positionWorldOnB = _b->getWorldTransform().getOrigin() + normal * sphere->getRadius();
    _cp.m_positionWorldOnA = _cp.m_positionWorldOnB + normal * distance;
  }
  else
  {
    return;
  }
  // Bullet recomputes the world points from these local ones when it refreshes a kept contact, so
  // without this the old position would come back on the next step.
  _cp.m_localPointA = _a->getCollisionObject()->getWorldTransform().invXform(_cp.m_positionWorldOnA);
  _cp.m_localPointB = _b->getCollisionObject()->getWorldTransform().invXform(_cp.m_positionWorldOnB);
}

bool RawEdgeCallback(btManifoldPoint& _cp, const btCollisionObjectWrapper* _w0, int _p0, int _i0,
                     const btCollisionObjectWrapper* _w1, int _p1, int _i1)
{
  const btVector3 before = _cp.m_normalWorldOnB;
  // The mesh may be on either side of the pair, so both orders are tried. Bullet's function
  // returns at once when the shape it is given first is not a triangle, so the wrong order changes
  // nothing.
  btAdjustInternalEdgeContacts(_cp, _w1, _w0, _p1, _i1);
  btAdjustInternalEdgeContacts(_cp, _w0, _w1, _p0, _i0);
  // The contact point is moved only if the normal was bent; otherwise it already matches the
  // normal.
  if (_cp.m_normalWorldOnB != before)
  {
    RecentreSphere(_cp, _w0, _w1);
  }
  return true;
}

// The nearest hit, skipping triggers, as our rays with QueryTriggerInteraction::Ignore.
struct RawClosestSolid final : btCollisionWorld::ClosestRayResultCallback
{
  RawClosestSolid(const btVector3& _from, const btVector3& _to) : ClosestRayResultCallback(_from, _to)
  {
    // Every layer, as our rays with the whole mask: the ray meets any group.
    m_collisionFilterGroup = -1;
    // Both filters must agree. Bullet's default ray group is 1, while the road's mask is DYNAMIC
    // (4): 1 & 4 is 0, and the rays would pass through the road. With all bits set, the group
    // meets each non-zero mask.
    m_collisionFilterMask = -1;
  }
  bool needsCollision(btBroadphaseProxy* _proxy) const override
  {
    const auto* object = static_cast<const btCollisionObject*>(_proxy->m_clientObject);
    return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) == 0 &&
           ClosestRayResultCallback::needsCollision(_proxy);
  }
};

// The same world straight on Bullet: what the game would pay with no layer at all.
struct RawWorld
{
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::shared_ptr<PhysicsMesh> mesh = Road();
  // Bullet's mesh view keeps pointers into this vector and the next instead of copying them, so
  // neither may be resized once the view is filled.
  std::vector<float> vertices;
  std::vector<int> indices;
  btTriangleIndexVertexArray view;
  std::unique_ptr<btBvhTriangleMeshShape> roadShape;
  btTriangleInfoMap edges;
  // Bullet boxes take half extents: this is the 1 x 12 x 200 wall of the other world. The goal and
  // the poles are halved likewise.
  btBoxShape wallShape{btVector3(0.5F, 6.0F, 100.0F)};
  btBoxShape goalShape{btVector3(10, 2, 1)};
  btSphereShape carShape{1.0F};
  btSphereShape ballShape{0.5F};
  btBoxShape poleShape{btVector3(0.5F, 1.5F, 0.5F)};
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btRigidBody>> cars;
  std::vector<std::unique_ptr<btRigidBody>> balls;
  std::vector<std::unique_ptr<btRigidBody>> obstacles;

  // The same pairing rules as our layer's filter: kinematic and static never meet, triggers
  // meet anything that moves.
  enum : int
  {
    STATIC = 1,
    KINEMATIC = 2,
    DYNAMIC = 4,
    TRIGGER = 8,
  };

  static btTransform At(const Vector3& _p) { return btTransform(btQuaternion::getIdentity(), {_p.x, _p.y, _p.z}); }

  std::unique_ptr<btRigidBody> Body(float _mass, btCollisionShape& _shape, const Vector3& _position)
  {
    btVector3 inertia(0, 0, 0);
    if (_mass > 0)
    {
      _shape.calculateLocalInertia(_mass, inertia);
    }
    auto body =
        std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(_mass, nullptr, &_shape, inertia));
    body->setWorldTransform(At(_position));
    // There is no motion state, so the pose is written directly, and to both transforms. Bullet
    // derives a kinematic body's velocity from the difference between the two; left at the origin,
    // this one would give a pole a huge speed in the first step.
    body->setInterpolationWorldTransform(At(_position));
    body->setFriction(FRICTION);
    body->setRestitution(0.0F);
    return body;
  }

  PhysicsSettings settings = PhysicsSettings::Load();

  RawWorld()
  {
    // One pointer for the whole process, so it is set each time a raw world is built. Bullet calls
    // it for contacts where an object has the custom material flag, here the road's.
    gContactAddedCallback = &RawEdgeCallback;
    world.setGravity({settings.gravity.x, settings.gravity.y, settings.gravity.z});
    world.getDispatchInfo().m_deterministicOverlappingPairs = true;
    world.getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
    world.getSolverInfo().m_numIterations = settings.solverIterations;
    world.getSolverInfo().m_splitImpulse = true;
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = -1.0e9F;
    // Bullet then refreshes the bounds of active objects alone; the road, walls and goal are
    // marked as sleeping and are skipped.
    world.setForceUpdateAllAabbs(false);
    for (const Vector3& v : mesh->vertices)
    {
      vertices.insert(vertices.end(), {v.x, v.y, v.z});
    }
    indices.assign(mesh->indices.begin(), mesh->indices.end());
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(mesh->vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
    part.m_vertexStride = 3 * sizeof(float);
    view.addIndexedMesh(part, PHY_INTEGER);
    // The shape builds its tree from the triangles in its constructor, so the view must be filled
    // first. The edge information in turn needs the finished shape, and is what the contact
    // callback reads.
    roadShape = std::make_unique<btBvhTriangleMeshShape>(&view, true);
    btGenerateInternalEdgeInfo(roadShape.get(), &edges);
    AddStatic(*roadShape, {0, 0, 0}, false, true);
    AddStatic(wallShape, {-11.0F, -4.0F, 100.0F}, false, false);
    AddStatic(wallShape, {11.0F, -4.0F, 100.0F}, false, false);
    AddStatic(goalShape, {0, -9.0F, 180.0F}, true, false);
    for (int i = 0; i < CARS; ++i)
    {
      cars.push_back(Body(1.0F, carShape, CarStart(i)));
      Dynamic(*cars.back(), 1.0F);
    }
    for (int i = 0; i < BALLS; ++i)
    {
      balls.push_back(Body(1.0F, ballShape, BallStart(i)));
      Dynamic(*balls.back(), 0.5F);
      const Vector3 v = BallVelocity(i);
      balls.back()->setLinearVelocity({v.x, v.y, v.z});
    }
    for (int i = 0; i < OBSTACLES; ++i)
    {
      obstacles.push_back(Body(0.0F, poleShape, ObstaclePosition(i, 0)));
      // Replaces the static flag that a mass of 0 gave the body. It must come before addRigidBody,
      // which handles static bodies differently. With deactivation disabled, Bullet keeps updating
      // the pole's bounds and velocity while the script moves it.
      obstacles.back()->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
      obstacles.back()->setActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(obstacles.back().get(), KINEMATIC, DYNAMIC | TRIGGER);
    }
  }

  void AddStatic(btCollisionShape& _shape, const Vector3& _position, bool _trigger, bool _mesh)
  {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(&_shape);
    object->setWorldTransform(At(_position));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    flags |= _trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    flags |= _mesh ? btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK : 0;
    object->setCollisionFlags(flags);
    if (_mesh)
    {
      // Keeps the solver from acting on road contacts whose surfaces are still apart; Bullet's
      // default threshold lets them through.
      object->setContactProcessingThreshold(0.0F);
    }
    object->setActivationState(ISLAND_SLEEPING);
    object->setFriction(FRICTION);
    object->setRestitution(0.0F);
    world.addCollisionObject(object.get(), _trigger ? TRIGGER : STATIC, _trigger ? (DYNAMIC | KINEMATIC) : DYNAMIC);
    statics.push_back(std::move(object));
  }

  void Dynamic(btRigidBody& _body, float _radius)
  {
    // Swept tests start when a body moves more than half its radius in a step. A ball fired at 40
    // units a second covers 0.8 a step against a threshold of 0.25, so it is swept; a car needs
    // more than 25 units a second.
    _body.setCcdMotionThreshold(0.5F * _radius);
    _body.setCcdSweptSphereRadius(0.9F * _radius);
    _body.setSleepingThresholds(settings.sleepLinearSpeed, settings.sleepAngularSpeed);
    _body.forceActivationState(ACTIVE_TAG);
    _body.setDeactivationTime(0.0F);
    world.addRigidBody(&_body, DYNAMIC, STATIC | KINEMATIC | DYNAMIC | TRIGGER);
  }

  void Step(int _step)
  {
    for (auto& car : cars)
    {
      // Setting a velocity does not wake a sleeping body in Bullet, so the car is activated first.
      // The push is an acceleration: 30 * 0.02 adds 0.6 to the speed each step, whatever the mass.
      car->activate(true);
      car->setLinearVelocity(car->getLinearVelocity() + btVector3(0, 0, CAR_PUSH * STEP));
    }
    // Every dynamic body's angular drag, as our layer applies it before each step.
    for (auto* list : {&cars, &balls})
    {
      for (auto& body : *list)
      {
        if (body->isActive())
        {
          // The factor is 1 - 0.05 * 0.02 = 0.999 a step. The max would stop a large drag or step
          // from reversing the spin.
          body->setAngularVelocity(body->getAngularVelocity() * std::max(0.0F, 1.0F - ANGULAR_DRAG * STEP));
        }
      }
    }
    if (_step % 50 == 0)
    {
      for (int i = 0; i < BALLS; ++i)
      {
        btRigidBody& ball = *balls[static_cast<size_t>(i)];
        ball.setWorldTransform(At(BallStart(i)));
        ball.setInterpolationWorldTransform(At(BallStart(i)));
        const Vector3 v = BallVelocity(i);
        ball.setLinearVelocity({v.x, v.y, v.z});
        ball.activate(true);
      }
    }
    for (int i = 0; i < OBSTACLES; ++i)
    {
      obstacles[static_cast<size_t>(i)]->setWorldTransform(At(ObstaclePosition(i, _step)));
    }
    // The time passed equals the fixed step and one substep is allowed, so each call simulates
    // exactly one step, with nothing left over for the next.
    world.stepSimulation(STEP, 1, STEP);
  }

  long CastRays()
  {
    carPositions.clear();
    for (auto& car : cars)
    {
      const btVector3& p = car->getWorldTransform().getOrigin();
      carPositions.emplace_back(p.x(), p.y(), p.z());
    }
    return CastFrameRays(carPositions,
                         [this](const Vector3& _from, const Vector3& _direction, float _length)
                         {
                           // Bullet's ray test wants two end points rather than a direction and a
                           // length.
                           const Vector3 to = _from + _direction * _length;
                           const btVector3 from(_from.x, _from.y, _from.z);
                           const btVector3 end(to.x, to.y, to.z);
                           RawClosestSolid hit(from, end);
                           world.rayTest(from, end, hit);
                           return hit.hasHit();
                         });
  }

  std::vector<Vector3> carPositions;
};

struct Timing
{
  double step = 1e30;  // seconds a step, best round
  double rays = 1e30;  // seconds for one frame's rays, best round
  long hits = 0;       // rays that hit something over a round, to show both did the same work
};

template <class World>
void TimeRun(Timing& _best)
{
  // A new world for each round, so that all rounds start from the same state. Building it is not
  // timed.
  World world;
  Clock::duration step{};
  Clock::duration rays{};
  long hits = 0;
  // Starts at 1 because the constructors have already placed the obstacles for step 0. The rays
  // are cast after the step, from the cars' new positions, and timed apart from it.
  for (int i = 1; i <= STEPS; ++i)
  {
    const auto start = Clock::now();
    world.Step(i);
    const auto stepped = Clock::now();
    hits += world.CastRays();
    rays += Clock::now() - stepped;
    step += stepped - start;
  }
  _best.step = std::min(_best.step, std::chrono::duration<double>(step).count() / STEPS);
  _best.rays = std::min(_best.rays, std::chrono::duration<double>(rays).count() / STEPS);
  // The count is the latest round's, while the two times are the lowest so far and may come from
  // different rounds.
  _best.hits = hits;
}
}  // namespace

int main()
{
  Timing ours;
  Timing raw;
  for (int round = 0; round < 5; ++round)
  {
    // The two worlds take turns, so a slow spell of the machine is less likely to fall on one side
    // alone.
    TimeRun<OurWorld>(ours);
    TimeRun<RawWorld>(raw);
  }
  {
    // An extra, untimed run, since the worlds in TimeRun are gone when it returns. It shows how
    // many pairs are touching after the last step.
    OurWorld check;
    for (int step = 1; step <= STEPS; ++step)
    {
      check.Step(step);
    }
    std::printf(
        "race world: %d cars, %d balls, %d kinematic obstacles, %d road triangles; touching pairs at the end: %zu\n",
        CARS, BALLS, OBSTACLES, ROAD_WIDTH * ROAD_LENGTH * 2, check.world->TouchingPairCount());
  }
  const int raysPerFrame = 2 * CARS + PREVIEW_SEGMENTS;
  std::printf("one fixed step: ours %.1f us, raw Bullet stepSimulation %.1f us\n", ours.step * 1e6, raw.step * 1e6);
  std::printf("ratio ours / raw Bullet: %.2f\n", ours.step / raw.step);
  std::printf("one frame's %d rays: ours %.1f us, raw Bullet rayTest %.1f us (hits over %d frames: %ld and %ld)\n",
              raysPerFrame, ours.rays * 1e6, raw.rays * 1e6, STEPS, ours.hits, raw.hits);
  std::printf("rays ratio ours / raw Bullet: %.2f\n", ours.rays / raw.rays);
  return 0;
}
