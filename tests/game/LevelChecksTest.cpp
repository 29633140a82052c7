// The same checks on every level of the table: its spawn points, no car starting inside
// a hazard, the goal within the autopilot's reach, and a whole headless race that ends
// with a result that adds up (and with the finale: balls fired, cars hit, splats laid).

#include <gtest/gtest.h>

#include "game/content/CorridorWatch.h"
#include "game/content/RaceSimulation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "race/RaceSettings.h"
#include "race/SingletonGameManager.h"
#include "race/SingletonGameSettings.h"
#include "race/SingletonRoadSpline.h"
#include "race/SpawnPoint.h"
#include "race/cars/PlayerCar.h"
#include "race/finale/CannonLauncher.h"
#include "race/level/LevelBuilder.h"
#include "race/level/LevelDefinitionReader.h"
#include "support/ScopedStaticState.h"

namespace
{
using namespace Morvel;

constexpr float FRAME = 1.0F / 60.0F;
constexpr float CAR_RADIUS = 1.0F;

struct LevelCase
{
  const char* file;
  int progressLevel;  // the first progress level that plays this scene
};

const LevelCase LEVELS[] = {{"level01", 1}, {"level02", 3}, {"level03", 5},
                            {"level04", 7}, {"level05", 9}, {"level06", 11}};

class LevelChecks : public testing::TestWithParam<LevelCase>
{
 protected:
  TestSupport::ScopedStaticState<> state;
};

// Whether a sphere at _centre overlaps the box collider (in the box's own axes).
bool Overlaps(const Platform::BoxCollider& _box, const Platform::Vector3& _centre, float _radius)
{
  const Platform::Transform& transform = _box.transform();
  const Platform::Vector3 local = transform.InverseTransformPoint(_centre) - _box.center();
  const Platform::Vector3 half = _box.size() * 0.5F;
  const Platform::Vector3 scale = transform.lossyScale();
  const Platform::Vector3 closest = glm::clamp(local, -half, half);
  return glm::length((local - closest) * scale) < _radius;
}
}  // namespace

TEST_P(LevelChecks, EverySpawnPointIsThere)
{
  std::string error;
  const auto level = LevelDefinitionReader::Load(GetParam().file, &error);
  ASSERT_TRUE(level.has_value()) << error;
  for (const eSpawnPointType type : {eSpawnPointType::PlayerCar, eSpawnPointType::Cannon, eSpawnPointType::Podium,
                                     eSpawnPointType::MaxDistanceDestroy})
  {
    EXPECT_EQ(level->SpawnPointsOfType(type).size(), 1U) << ToString(type);
  }
  EXPECT_EQ(level->SpawnPointsOfType(eSpawnPointType::AICar).size(), 4U);
  EXPECT_GE(level->Modifiers.size(), 2U);
  EXPECT_GE(level->Road.Materials.size(), 2U);
  EXPECT_FALSE(level->Obstacles.empty());
}

TEST_P(LevelChecks, NoCarStartsInsideAHazardAtAnyMoment)
{
  std::string error;
  const auto level = LevelDefinitionReader::Load(GetParam().file, &error);
  ASSERT_TRUE(level.has_value()) << error;
  Platform::Engine engine;
  Platform::PhysicsWorld::Of(engine);
  const BuiltLevel built = LevelBuilder::Build(*level);
  std::vector<Platform::Vector3> starts;
  for (const Platform::GameObject* point : built.SpawnPoints)
  {
    const auto* marker = point->GetComponent<SpawnPoint>();
    if (marker->SpawnPointType == eSpawnPointType::PlayerCar || marker->SpawnPointType == eSpawnPointType::AICar)
    {
      starts.push_back(point->transform().position() + Platform::Axis::UP * CAR_RADIUS);
    }
  }
  ASSERT_EQ(starts.size(), 5U);
  // Through several swings, rises and turns of every hazard.
  for (int frame = 0; frame < 360; ++frame)
  {
    engine.StepFrame(FRAME);
    for (const Platform::GameObject* obstacle : built.Obstacles)
    {
      for (const Platform::BoxCollider* box : obstacle->GetComponentsInChildren<Platform::BoxCollider>())
      {
        for (const Platform::Vector3& start : starts)
        {
          ASSERT_FALSE(Overlaps(*box, start, CAR_RADIUS * 1.5F)) << obstacle->GetName() << " at frame " << frame;
        }
      }
    }
  }
}

TEST_P(LevelChecks, AutopilotReachesTheGoalPastEveryHazard)
{
  Platform::Engine engine;
  RaceSimulation::Options options;
  options.Level = GetParam().progressLevel;
  options.Seed = 3;
  RaceSimulation simulation(engine, options);
  ASSERT_TRUE(simulation.Boot());
  simulation.Frame();
  // The road and its hazards alone: the cannon holds its fire.
  CannonLauncher* cannon = SingletonGameManager::Get(false)->GetCannonLauncher();
  ASSERT_NE(cannon, nullptr);
  cannon->m_shootDelay = 1e6F;
  float furthest = 0.0F;
  while (!simulation.Ended() && !simulation.OutOfTime() && simulation.Report().NumReachGoal == 0)
  {
    simulation.Frame();
    const SingletonGameManager* race = SingletonGameManager::Get(false);
    const SingletonRoadSpline* road = SingletonRoadSpline::Get(false);
    if (const PlayerCar* car = race->GetPlayer() != nullptr ? race->GetPlayer()->GetPlayerCar() : nullptr)
    {
      furthest = std::max(furthest, static_cast<float>(road->GetSplineProjectionPercent(car->GetPosition())));
    }
  }
  EXPECT_GE(simulation.Report().NumReachGoal, 1) << "the player's car got " << furthest * 100.0F << "% down the road";
}

TEST_P(LevelChecks, WholeRaceEndsWithAConsistentResultAndTheFinale)
{
  Platform::Engine engine;
  RaceSimulation::Options options;
  options.Level = GetParam().progressLevel;
  options.Seed = 5;
  RaceSimulation simulation(engine, options);
  ASSERT_TRUE(simulation.Boot());
  ASSERT_TRUE(simulation.RunToEnd());
  const RaceReport report = simulation.Report();
  EXPECT_EQ(report.States.back().State, "End");
  // The result adds up: the leaderboard holds the best scores, the player's place in it.
  std::vector<int> scores;
  int playerScore = 0;
  for (const RaceReport::Participant& participant : report.Participants)
  {
    scores.push_back(participant.Score);
    playerScore = participant.User ? participant.Score : playerScore;
  }
  std::sort(scores.rbegin(), scores.rend());
  EXPECT_LE(scores.front(), 30);
  ASSERT_EQ(report.Leaderboard.size(), 3U);
  EXPECT_EQ(report.Win, report.Position >= 1 && report.Position <= 3);
  EXPECT_EQ(report.KeyReward, report.Win);
  if (report.Position == 1)
  {
    EXPECT_EQ(playerScore, scores.front());
  }
  // The finale: a ball a second through the 30 seconds of the race, some painting the road.
  EXPECT_GE(report.Shots, 29);
  EXPECT_LE(report.Shots, 30);
  EXPECT_LE(report.CarHits, report.Shots);
  EXPECT_GE(report.Splats, 1);
}

// Nothing leaves the road: over every stretch of it, rays cast outwards over the painted
// walls meet the barriers, rays cast outwards from just outside the barriers and down
// from under the road meet kill zones (solid, tagged Destroy), and the road's two ends are
// closed too.
TEST_P(LevelChecks, BarriersAndKillZonesCloseTheLevel)
{
  std::string error;
  const auto level = LevelDefinitionReader::Load(GetParam().file, &error);
  ASSERT_TRUE(level.has_value()) << error;
  ASSERT_GT(level->Road.BarrierHeight, level->Road.WallHeight);
  Platform::Engine engine;
  Platform::PhysicsWorld::Of(engine);
  const BuiltLevel built = LevelBuilder::Build(*level);
  engine.StepFrame(FRAME);
  const Platform::Spline road(level->Road.ControlPoints);
  const float half = level->Road.Width * 0.5F;
  const float outside = half + level->Road.WallThickness + 0.2F;
  const std::string destroy = RaceSettings::Get().TagDestroy;
  // Barriers are looked for on the walls' layer (a pendulum's head may swing in front of
  // them); kill zones beyond it (goal posts stand just outside the walls).
  const uint32_t walls = Platform::Physics::LayerBit(level->Road.WallLayer);
  const auto firstHit = [](const Platform::Vector3& _from, const Platform::Vector3& _direction, uint32_t _layers)
  {
    Platform::RaycastHit hit;
    const bool found =
        Platform::Physics::Raycast(_from, _direction, hit, 1000.0F, _layers, Platform::QueryTriggerInteraction::Ignore);
    return found ? hit.gameObject : nullptr;
  };
  for (float distance = 1.0F; distance < road.Length() - 1.0F; distance += 10.0F)
  {
    const Platform::SplineSample at = road.EvaluateAtDistance(distance);
    for (const float side : {-1.0F, 1.0F})
    {
      SCOPED_TRACE(std::to_string(distance) + (side < 0.0F ? " m, left" : " m, right"));
      for (const float height : {level->Road.WallHeight + 1.0F, level->Road.BarrierHeight - 1.0F})
      {
        EXPECT_NE(firstHit(at.position + at.up * height, at.right * side, walls), nullptr) << height << " m up";
      }
      const Platform::Vector3 beyond = at.position + at.right * (side * outside);
      for (const Platform::Vector3& direction : {at.right * side, -at.up})
      {
        const Platform::GameObject* zone = firstHit(beyond + at.up * 3.0F, direction, ~walls);
        ASSERT_NE(zone, nullptr);
        EXPECT_TRUE(zone->CompareTag(destroy)) << zone->GetName();
      }
    }
    const Platform::GameObject* below = firstHit(at.position - at.up * (level->Road.Thickness + 0.1F), -at.up, ~walls);
    ASSERT_NE(below, nullptr);
    EXPECT_TRUE(below->CompareTag(destroy)) << below->GetName() << " under " << distance << " m";
  }
  for (const bool start : {true, false})
  {
    const Platform::SplineSample end = road.EvaluateAtDistance(start ? 0.5F : road.Length() - 0.5F);
    EXPECT_NE(firstHit(end.position + end.up * 5.0F, end.forward * (start ? -1.0F : 1.0F), walls), nullptr)
        << (start ? "start" : "end");
  }
}

// A few seeded races with the cannon firing and every hazard moving: no car spends more
// than 2 s off the road corridor, none ends the race off it (the whole set of seeds is
// scripts/check-corridor).
TEST_P(LevelChecks, CarsStayInTheRoadCorridor)
{
  for (const uint32_t seed : {11U, 12U})
  {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TestSupport::ScopedStaticState<>::Reset();
    Platform::Engine engine;
    RaceSimulation::Options options;
    options.Level = GetParam().progressLevel;
    options.Seed = seed;
    RaceSimulation simulation(engine, options);
    ASSERT_TRUE(simulation.Boot());
    CorridorWatch watch;
    while (!simulation.Ended() && !simulation.OutOfTime())
    {
      simulation.Frame();
      watch.Observe(options.FrameSeconds);
    }
    watch.Finish();
    EXPECT_TRUE(simulation.Ended());
    EXPECT_LE(watch.LongestOutside(), 2.0F) << watch.Describe();
    EXPECT_FALSE(watch.AnyEndedOutside()) << watch.Describe();
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelChecks, testing::ValuesIn(LEVELS),
                         [](const testing::TestParamInfo<LevelCase>& _info) { return std::string(_info.param.file); });
