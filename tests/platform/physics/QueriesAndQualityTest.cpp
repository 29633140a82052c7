// Ray queries with layer masks and triggers; continuous collision; rolling over mesh
// seams; determinism.

#include <cmath>
#include <functional>

#include "PhysicsFixture.h"

using namespace PhysicsTest;

namespace
{
// A road of 1 m quads, _length long and 8 m wide, sloping down along +Z by _degrees,
// with its start at the origin.
std::shared_ptr<PhysicsMesh> SlopedRoad(int _length, float _degrees)
{
  auto mesh = std::make_shared<PhysicsMesh>();
  const float drop = std::tan(glm::radians(_degrees));
  const int width = 8;
  for (int z = 0; z <= _length; ++z)
  {
    for (int x = 0; x <= width; ++x)
    {
      mesh->vertices.emplace_back(static_cast<float>(x - width / 2), -drop * static_cast<float>(z),
                                  static_cast<float>(z));
    }
  }
  const auto at = [width](int _x, int _z) { return static_cast<uint32_t>(_z * (width + 1) + _x); };
  for (int z = 0; z < _length; ++z)
  {
    for (int x = 0; x < width; ++x)
    {
      mesh->indices.insert(mesh->indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
      mesh->indices.insert(mesh->indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
    }
  }
  return mesh;
}

std::vector<Vector3> RunBallScene()
{
  Engine engine;
  PhysicsWorld::Of(engine);
  GameObject* ground = GameObject::Create("Ground");
  ground->transform().SetPosition({0, -0.5F, 0});
  ground->AddComponent<BoxCollider>()->SetSize({30, 1, 30});
  std::vector<RigidBody*> balls;
  for (int i = 0; i < 12; ++i)
  {
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({static_cast<float>(i % 4) * 0.7F, 1.0F + static_cast<float>(i) * 0.9F, 0.1F * i});
    ball->AddComponent<SphereCollider>()->SetRadius(0.4F);
    balls.push_back(ball->AddComponent<RigidBody>());
  }
  for (int frame = 0; frame < 150; ++frame)
  {
    balls[static_cast<size_t>(frame % 12)]->AddForce({3, 0, 1}, ForceMode::Impulse);
    engine.StepFrame(STEP);
  }
  std::vector<Vector3> out;
  for (RigidBody* ball : balls)
  {
    out.push_back(ball->position());
    out.push_back(ball->velocity());
  }
  return out;
}
// A ray down +Z from the origin (layer 3 off its mask) meets what it should at once, and
// again after the next step: _distance < 0 for nothing hit.
void ExpectTheRayBeforeAndAfterTheStepToFind(Engine& _engine, float _distance)
{
  const uint32_t mask = ~(1U << 3U);
  for (const char* when : {"the ray before the step", "the ray after the step"})
  {
    SCOPED_TRACE(when);
    RaycastHit hit;
    const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0F, mask);
    EXPECT_EQ(found, _distance >= 0.0F);
    if (found)
    {
      EXPECT_NEAR(hit.distance, _distance, 1e-3F);
    }
    _engine.StepFrame(STEP);
  }
}
}  // namespace

TEST_F(PhysicsFixture, RaycastsHonourLayerMasksAndTriggers)
{
  StaticBox("Trigger", {0, 0, 3}, {2, 2, 1}, 2)->GetComponent<Collider>()->SetTrigger(true);
  StaticBox("Wall", {0, 0, 6}, {2, 2, 1}, 1);
  Ball("Target", {0, 0, 10}, 0.5F, 3)->SetUseGravity(false);
  struct Case
  {
    const char* what;
    uint32_t mask;
    QueryTriggerInteraction triggers;
    float maxDistance;
    const char* expected;  // nullptr: no hit
    float distance;
  };
  const uint32_t all = Physics::ALL_LAYERS;
  const Case cases[] = {
      {"triggers included", all, QueryTriggerInteraction::Collide, 100, "Trigger", 2.5F},
      {"global default hits triggers", all, QueryTriggerInteraction::UseGlobal, 100, "Trigger", 2.5F},
      {"triggers ignored", all, QueryTriggerInteraction::Ignore, 100, "Wall", 5.5F},
      {"trigger layer left out", ~Physics::LayerBit(2), QueryTriggerInteraction::Collide, 100, "Wall", 5.5F},
      {"only the target's layer", Physics::LayerBit(3), QueryTriggerInteraction::Collide, 100, "Target", 9.5F},
      {"too short", all, QueryTriggerInteraction::Collide, 2.0F, nullptr, 0},
      {"no layers", 0, QueryTriggerInteraction::Collide, 100, nullptr, 0},
      {"layer with nothing", Physics::LayerBit(7), QueryTriggerInteraction::Collide, 100, nullptr, 0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    RaycastHit hit;
    const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(found, c.expected != nullptr);
    if (found)
    {
      EXPECT_EQ(hit.gameObject->GetName(), c.expected);
      EXPECT_NEAR(hit.distance, c.distance, 1e-3F);
      EXPECT_NEAR(hit.normal.z, -1.0F, 1e-3F);
      EXPECT_NEAR(hit.point.z, c.distance, 1e-3F);
      EXPECT_EQ(hit.rigidbody != nullptr, std::string(c.expected) == "Target");
    }
  }
  const std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 2}, 100.0F);
  ASSERT_EQ(hits.size(), 3U);
  EXPECT_EQ(hits[0].gameObject->GetName(), "Trigger");
  EXPECT_EQ(hits[1].gameObject->GetName(), "Wall");
  EXPECT_EQ(hits[2].gameObject->GetName(), "Target");
  // Into a list kept by the caller: the same hits, the list's storage reused, and a ray
  // that finds nothing leaves it empty.
  std::vector<RaycastHit> kept(1);
  ASSERT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 2}, kept, 100.0F), 3U);
  const RaycastHit* storage = kept.data();
  ASSERT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 2}, kept, 100.0F), 3U);
  EXPECT_EQ(kept.data(), storage);
  for (size_t i = 0; i < hits.size(); ++i)
  {
    EXPECT_EQ(kept[i].collider, hits[i].collider);
    EXPECT_EQ(kept[i].distance, hits[i].distance);
  }
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, -1}, kept, 100.0F), 0U);
  EXPECT_TRUE(kept.empty());
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));  // a zero-length preview segment finds nothing
}

TEST_F(PhysicsFixture, RaysSeeObjectsMovedSinceTheLastStep)
{
  GameObject* wall = StaticBox("Wall", {0, 0, 5}, {2, 2, 1});
  Steps(1);
  wall->transform().SetPosition({0, 0, 20});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 19.5F, 1e-3F);
}

// Every way a collider's world pose can change between steps reaches the next ray and the
// next step, whichever transform of its chain was touched, and also after the pose was
// read in between (the world notes the Transform's pose count and skips unchanged ones).
TEST_F(PhysicsFixture, CollidersFollowEveryChangeOfTheirTransformChain)
{
  struct Chain
  {
    GameObject* grandparent;
    GameObject* parent;
    GameObject* wall;  // a 2 x 2 x 1 box, its near face 4.5 m down the ray at first
  };
  struct MoveCase
  {
    const char* name;
    std::function<void(Chain&)> change;
    float distance;  // to the first hit along +Z from the origin; < 0: nothing hit
  };
  const MoveCase cases[] = {
      {"nothing changed", [](Chain&) {}, 4.5F},
      {"the wall moved",
       [](Chain& _c) {
         _c.wall->transform().SetPosition({0, 0, 10});
       },
       9.5F},
      {"its parent moved",
       [](Chain& _c) {
         _c.parent->transform().SetLocalPosition({0, 0, 3});
       },
       7.5F},
      {"its grandparent moved",
       [](Chain& _c) {
         _c.grandparent->transform().SetPosition({0, 0, -2});
       },
       2.5F},
      {"its parent scaled", [](Chain& _c) { _c.parent->transform().SetLocalScale(Vector3(2.0F)); }, 9.0F},
      {"its parent turned half round about a point ahead",
       [](Chain& _c)
       {
         _c.parent->transform().SetLocalPosition({0, 0, 8});
         _c.wall->transform().SetLocalPosition({0, 0, -3});
         _c.parent->transform().SetLocalEulerAngles({0, 180, 0});
       },
       10.5F},
      {"moved under another object, keeping its local place",
       [](Chain& _c)
       {
         GameObject* other = GameObject::Create("Other");
         other->transform().SetPosition({0, 0, 6});
         _c.wall->transform().SetParent(&other->transform(), false);
       },
       10.5F},
      {"moved, read, and moved again",
       [](Chain& _c)
       {
         _c.wall->transform().SetPosition({0, 0, 8});
         (void)_c.wall->transform().position();
         _c.grandparent->transform().SetPosition({0, 0, 1});
       },
       8.5F},
      {"its grandparent moved, the wall read for its position alone, and the grandparent moved again",
       [](Chain& _c)
       {
         _c.grandparent->transform().SetPosition({0, 0, 1});
         (void)_c.wall->transform().position();
         _c.grandparent->transform().SetPosition({0, 0, 4});
       },
       8.5F},
      {"moved to another layer off the ray's mask", [](Chain& _c) { _c.wall->SetLayer(3); }, -1.0F},
      {"switched off", [](Chain& _c) { _c.wall->GetComponent<BoxCollider>()->SetEnabled(false); }, -1.0F},
      {"switched off, moved, and switched on",
       [](Chain& _c)
       {
         auto* box = _c.wall->GetComponent<BoxCollider>();
         box->SetEnabled(false);
         _c.parent->transform().SetLocalPosition({0, 0, 2});
         box->SetEnabled(true);
       },
       6.5F},
  };
  for (const MoveCase& test : cases)
  {
    SCOPED_TRACE(test.name);
    Engine fresh;
    Chain chain{GameObject::Create("Grandparent"), nullptr, nullptr};
    chain.parent = GameObject::Create("Parent", &chain.grandparent->transform());
    chain.wall = StaticBox("Wall", {0, 0, 5}, {2, 2, 1});
    chain.wall->transform().SetParent(&chain.parent->transform());
    fresh.StepFrame(STEP);  // placed once: the change below comes after
    test.change(chain);
    ExpectTheRayBeforeAndAfterTheStepToFind(fresh, test.distance);
  }
}

// The same for a collider that is part of a body's shape: a change of the part, of the
// body or of either's switch reaches the next ray and the next step.
TEST_F(PhysicsFixture, BodyPartsFollowEveryChangeOfTheirBodyAndThemselves)
{
  struct Rig
  {
    RigidBody* body;   // kinematic, at (0, 0, 5)
    GameObject* part;  // a 2 x 2 x 1 box on it, its near face 4.5 m down the ray at first
  };
  struct PartCase
  {
    const char* name;
    std::function<void(Rig&)> change;
    float distance;  // < 0: nothing hit
  };
  const PartCase cases[] = {
      {"nothing changed", [](Rig&) {}, 4.5F},
      {"the body put elsewhere by code",
       [](Rig& _r) {
         _r.body->transform().SetPosition({0, 0, 10});
       },
       9.5F},
      {"the body sent to a target",
       [](Rig& _r) {
         _r.body->MovePosition({0, 0, 8});
       },
       7.5F},
      {"the part scaled", [](Rig& _r) { _r.part->transform().SetLocalScale(Vector3(2.0F)); }, 4.0F},
      {"the part moved to a layer off the ray's mask", [](Rig& _r) { _r.part->SetLayer(3); }, -1.0F},
      {"the part switched off", [](Rig& _r) { _r.part->GetComponent<BoxCollider>()->SetEnabled(false); }, -1.0F},
      {"the body switched off: the part stands alone", [](Rig& _r) { _r.body->SetEnabled(false); }, 4.5F},
  };
  for (const PartCase& test : cases)
  {
    SCOPED_TRACE(test.name);
    Engine fresh;
    GameObject* root = GameObject::Create("Body");
    root->transform().SetPosition({0, 0, 5});
    Rig rig{root->AddComponent<RigidBody>(), GameObject::Create("Part", &root->transform())};
    rig.body->SetKinematic(true);
    rig.part->AddComponent<BoxCollider>()->SetSize({2, 2, 1});
    fresh.StepFrame(STEP);
    test.change(rig);
    ExpectTheRayBeforeAndAfterTheStepToFind(fresh, test.distance);
  }
}

// A body's parts are judged by their own layers: a ray looks past a part off its mask to a
// part on it, and past a whole body with no part on it to what lies behind.
TEST_F(PhysicsFixture, RaysJudgeEachPartOfABodyByItsOwnLayer)
{
  GameObject* root = GameObject::Create("Body");
  root->SetLayer(3);
  root->transform().SetPosition({0, 0, 5});
  root->AddComponent<BoxCollider>()->SetSize({2, 2, 1});  // on layer 3, near face at 4.5
  GameObject* back = GameObject::Create("Back", &root->transform());
  back->SetLayer(4);
  back->transform().SetLocalPosition({0, 0, 3});
  back->AddComponent<BoxCollider>()->SetSize({2, 2, 1});  // on layer 4, near face at 7.5
  root->AddComponent<RigidBody>()->SetKinematic(true);
  StaticBox("Wall", {0, 0, 20}, {4, 4, 1}, 5);  // near face at 19.5
  Steps(1);
  struct MaskCase
  {
    const char* name;
    uint32_t mask;
    const char* expected;
    float distance;
  };
  const MaskCase cases[] = {
      {"every layer", Physics::ALL_LAYERS, "Body", 4.5F},
      {"the back part's layer", Physics::LayerBit(4), "Back", 7.5F},
      {"past the whole body", Physics::LayerBit(5), "Wall", 19.5F},
      {"nothing on the mask", Physics::LayerBit(6), nullptr, 0.0F},
  };
  for (const MaskCase& test : cases)
  {
    SCOPED_TRACE(test.name);
    RaycastHit hit;
    const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0F, test.mask);
    ASSERT_EQ(found, test.expected != nullptr);
    if (found)
    {
      EXPECT_EQ(hit.gameObject->GetName(), test.expected);
      EXPECT_NEAR(hit.distance, test.distance, 1e-3F);
    }
  }
}

TEST_F(PhysicsFixture, ABodyWhoseParentIsMovedByCodeIsTeleported)
{
  StaticBox("Ground", {0, -0.5F, 0}, {40, 1, 40});
  GameObject* holder = GameObject::Create("Holder");
  RigidBody* ball = Ball("Ball", {0, 0.5F, 0});
  ball->transform().SetParent(&holder->transform());
  Steps(20);  // at rest on the ground
  holder->transform().SetPosition({10, 0, 0});
  Steps(1);
  EXPECT_NEAR(ball->transform().position().x, 10.0F, 0.05F);
  EXPECT_NEAR(ball->transform().position().y, 0.5F, 0.05F);
}

TEST_F(PhysicsFixture, FastSmallBallDoesNotTunnelThroughAThinWall)
{
  // Several start offsets, so the wall falls at different points of a step.
  const float offsets[] = {0.0F, 0.13F, 0.37F, 0.55F, 0.71F, 0.93F};
  for (float offset : offsets)
  {
    SCOPED_TRACE(testing::Message() << "offset " << offset);
    GameObject* wall = StaticBox("Wall", {0, 0, 10}, {6, 6, 0.2F});
    RigidBody* ball = Ball("Ball", {0, 0, offset}, 0.25F);
    ball->SetUseGravity(false);
    ball->SetVelocity({0, 0, 40});
    for (int i = 0; i < 30; ++i)
    {
      Steps(1);
      ASSERT_LT(ball->position().z, 10.1F) << "passed the wall at step " << i;
    }
    wall->SetActive(false);
    ball->gameObject().SetActive(false);
  }
}

TEST_F(PhysicsFixture, FastBallDoesNotTunnelThroughTheRoadMesh)
{
  GameObject* road = GameObject::Create("Road");
  road->AddComponent<MeshCollider>()->SetMesh(SlopedRoad(20, 0.0F));
  RigidBody* ball = Ball("Ball", {0, 12, 10}, 0.25F);
  ball->SetVelocity({0, -40, 0});
  for (int i = 0; i < 30; ++i)
  {
    Steps(1);
    ASSERT_GT(ball->position().y, -0.05F) << "fell through at step " << i;
  }
}

TEST_F(PhysicsFixture, BallRollsDownAMeshedRoadWithoutHoppingAtSeams)
{
  struct Case
  {
    float slope;   // degrees
    float across;  // 0 runs exactly along a line of shared edges and vertices
  };
  const Case cases[] = {{0.0F, 0.37F}, {4.0F, 0.37F}, {4.0F, 0.0F}, {8.0F, 0.5F}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "slope " << c.slope << " across " << c.across);
    GameObject* road = GameObject::Create("Road");
    road->AddComponent<MeshCollider>()->SetMesh(SlopedRoad(120, c.slope));
    const float drop = std::tan(glm::radians(c.slope));
    const Vector3 normal = glm::normalize(Vector3(0, 1, drop));
    RigidBody* ball = Ball("Ball", Vector3(c.across, -drop * 2.0F, 2) + normal * 0.5F);
    ball->SetVelocity(glm::normalize(glm::cross(Vector3(1, 0, 0), normal)) * 16.0F);  // down the slope
    float worst = 0.0F;
    float highest = 0.0F;  // the gap between ball and road
    int steps = 0;
    while (ball->position().z < 102.0F && steps < 1000)
    {
      Steps(1);
      ++steps;
      // A hop shows as speed along the road's normal.
      worst = std::max(worst, std::fabs(glm::dot(ball->velocity(), normal)));
      const Vector3 onRoad(0, -drop * ball->position().z, ball->position().z);
      highest = std::max(highest, glm::dot(ball->position() - onRoad, normal) - 0.5F);
    }
    EXPECT_GE(ball->position().z, 102.0F);
    // At most one step of missed support (g * step = 0.2 m/s); a hop off a seam is 1-2 m/s.
    EXPECT_LT(worst, 0.25F);
    EXPECT_LT(highest, 0.01F);
    road->SetActive(false);
    ball->gameObject().SetActive(false);
  }
}

TEST(PhysicsDeterminism, TwoRunsOfTheSameSceneAgreeExactly)
{
  const std::vector<Vector3> first = RunBallScene();
  const std::vector<Vector3> second = RunBallScene();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i)
  {
    EXPECT_EQ(first[i], second[i]) << "value " << i;
  }
}
