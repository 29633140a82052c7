// Level 1 built into a scene: the car can stand on the road at every start, the walls
// and the goal are where rays expect them, and sub-level groups exist.

#include <gtest/gtest.h>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/spline/SplineComponent.h"
#include "race/RaceLayers.h"
#include "race/SpawnPoint.h"
#include "race/level/LevelBuilder.h"
#include "race/level/LevelDefinitionReader.h"

namespace
{
using Morvel::RaceLayers;
using Platform::Physics;
using Platform::Vector3;

// Loads level01, builds it into a live engine and steps one frame, after which the tests probe the
// scene through physics. Rays and a rolling ball measure what was built, and the definition
// supplies the expected sizes, counts and names. Each test gets a fresh fixture, so a ball left in
// one scene can't disturb another. The engine is declared first, so it exists before the build and
// outlives the other members.
class LevelOneScene : public ::testing::Test
{
 protected:
  LevelOneScene()
  {
    definition = *Morvel::LevelDefinitionReader::Load("level01");
    built = Morvel::LevelBuilder::Build(definition);
    engine.StepFrame(0.02F);  // colliders join the world
  }

  Platform::Engine engine;
  Morvel::LevelDefinition definition;
  Morvel::BuiltLevel built;
};

TEST_F(LevelOneScene, EverySpawnPointStandsOnTheRoad)
{
  ASSERT_EQ(built.SpawnPoints.size(), definition.SpawnPoints.size());
  for (Platform::GameObject* point : built.SpawnPoints)
  {
    SCOPED_TRACE(point->GetName());
    Platform::RaycastHit hit;
    const Vector3 at = point->transform().position();
    // The ray starts 3 m above the point and is 10 m long, so it also finds a road up to 7 m too
    // low, which the height check then rejects.
    ASSERT_TRUE(Physics::Raycast(at + Vector3(0, 3, 0), {0, -1, 0}, hit, 10.0F, RaceLayers::Mask(RaceLayers::ROAD)));
    EXPECT_EQ(hit.gameObject->GetTag(), "Road");
    EXPECT_NEAR(hit.point.y, at.y, 0.05F);
    EXPECT_NE(point->GetComponent<Morvel::SpawnPoint>()->SpawnPointType, Morvel::eSpawnPointType::None);
  }
}

TEST_F(LevelOneScene, WallsBoundTheRoadOnTheBoundariesLayer)
{
  const Platform::SplineComponent* road = built.Road->GetComponent<Platform::SplineComponent>();
  ASSERT_NE(road, nullptr);
  for (const float distance : {20.0F, 100.0F, 200.0F, 280.0F})
  {
    SCOPED_TRACE(distance);
    const Platform::SplineSample s = road->EvaluateAtDistance(distance);
    const Vector3 from = s.position + s.up * 0.8F;
    for (const float side : {-1.0F, 1.0F})
    {
      Platform::RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast(from, s.right * side, hit, 20.0F, RaceLayers::Mask(RaceLayers::BOUNDARIES)));
      EXPECT_NEAR(hit.distance, definition.Road.Width * 0.5F, 0.1F);
      // Multiplying by side folds both walls into one check: the right wall's normal has x near
      // -1, the left wall's near +1, and both products are near -1. It uses world x, so the road
      // must run nearly along z at the sampled distances.
      EXPECT_NEAR(hit.normal.x * side, -1.0F, 0.1F);  // facing back into the road
    }
  }
}

TEST_F(LevelOneScene, ARollingBallReachesTheGoalTrigger)
{
  // A ball of a car's size pushed down the road like a car at full throttle.
  Platform::GameObject* ball = Platform::GameObject::Create("Ball");
  ball->SetLayer(RaceLayers::CARS);
  const Platform::Transform& start = built.SpawnPoints.front()->transform();
  // One radius above the start, so the ball begins touching the road instead of dropping onto it.
  ball->transform().SetPosition(start.position() + Vector3(0, 1.0F, 0));
  ball->AddComponent<Platform::SphereCollider>()->SetRadius(1.0F);
  auto* body = ball->AddComponent<Platform::RigidBody>();
  body->SetMass(300.0F);
  body->SetDrag(2.0F);

  struct GoalProbe : Platform::Component
  {
    int goals = 0;
    // The tag is checked because the ball can cross other triggers, such as speeders, on its way.
    void OnTriggerEnter(Platform::Collider& _other) override { goals += _other.CompareTag("Goal") ? 1 : 0; }
  };
  auto* probe = ball->AddComponent<GoalProbe>();
  // At most 12 s of pushing; the loop ends with the step that first counts a goal.
  for (int step = 0; step < 600 && probe->goals == 0; ++step)
  {
    body->AddForce({0, 0, 88.0F}, Platform::ForceMode::Acceleration);
    engine.StepFrame(0.02F);
  }
  EXPECT_EQ(probe->goals, 1);
  EXPECT_GT(body->velocity().z, 20.0F);
}

TEST_F(LevelOneScene, SubLevelGroupsExist)
{
  for (const auto& modifier : definition.Modifiers)
  {
    // ObjectToActivate is used as a key into the built groups, so a misspelt name fails here and
    // is printed.
    EXPECT_TRUE(built.Groups.contains(modifier.ObjectToActivate)) << modifier.ObjectToActivate;
  }
}
}  // namespace
