// The autopilot's plan through the hazards ahead, its steering against the throttle's
// push in bends, what it reads of a pendulum and a spinner, and the road corridor the
// corridor check measures cars against.

#include <algorithm>

#include <gtest/gtest.h>

#include "core/SingletonTimeManager.h"
#include "platform/runtime/Engine.h"
#include "race/drivers/AutopilotHazards.h"
#include "race/logic/AutopilotSteering.h"
#include "race/obstacles/ObstacleTemplates.h"
#include "race/obstacles/Pendulum.h"
#include "race/obstacles/Spinner3D.h"
#include "race/road/RoadCorridor.h"

namespace
{
using Morvel::AutopilotHazard;
using Morvel::AutopilotSteering;

constexpr float HALF_WIDTH = 8.0F;
constexpr float SPEED = 40.0F;

AutopilotHazard Hard(float _distance, float _low, float _high, float _halfLength = 1.0F)
{
  return {_distance, _halfLength, _low, _high};
}

AutopilotHazard Ball(float _distance, float _low, float _high) { return {_distance, 1.0F, _low, _high, 30.0F}; }

struct LaneCase
{
  const char* name;
  std::vector<AutopilotHazard> hazards;
  float lateral;  // where the car is, 100 m down the road
  float low;      // the lane chosen lies in [low, high]
  float high;
};

class AutopilotLanes : public testing::TestWithParam<LaneCase>
{
};

TEST_P(AutopilotLanes, ChoosesALaneThroughTheHazardsAhead)
{
  const LaneCase& lane = GetParam();
  const float chosen = AutopilotSteering::Lane(lane.hazards, 100.0F, lane.lateral, SPEED, HALF_WIDTH);
  EXPECT_GE(chosen, lane.low);
  EXPECT_LE(chosen, lane.high);
}

// Defaults: 1.4 m kept from a hazard, 1.1 m from a wall or a ball.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutopilotLanes,
    testing::Values(
        LaneCase{"NothingAheadKeepsTheLane", {}, 3.0F, 3.0F, 3.0F},
        LaneCase{"NothingAheadStaysOffTheWall", {}, 7.8F, 6.9F, 6.9F},
        LaneCase{"PassedHazardsDoNotCount", {Hard(60.0F, -3.7F, 3.7F)}, 0.0F, 0.0F, 0.0F},
        LaneCase{"FarHazardsDoNotCountYet", {Hard(400.0F, -3.7F, 3.7F)}, 0.0F, 0.0F, 0.0F},
        LaneCase{"CentreHazardFromTheRight", {Hard(160.0F, -3.7F, 3.7F)}, 2.0F, 5.1F, 6.9F},
        LaneCase{"CentreHazardFromTheLeft", {Hard(160.0F, -3.7F, 3.7F)}, -2.0F, -6.9F, -5.1F},
        LaneCase{"BlockOnTheRight", {Hard(160.0F, 2.5F, 6.5F, 2.0F)}, 4.0F, -6.9F, 1.1F},
        LaneCase{"FreeLaneIsKept", {Hard(160.0F, 2.5F, 6.5F, 2.0F)}, -3.0F, -3.0F, -3.0F},
        // A spinner's disc, then a block on the right 20 m on: from the right side
        // of the disc there is no time to cross, so the left side is taken at once.
        LaneCase{"PlansForTheGateAfterTheNext",
                 {Hard(160.0F, -4.5F, 4.5F, 4.5F), Hard(180.0F, 2.5F, 6.5F, 2.0F)},
                 2.0F,
                 -6.9F,
                 -5.9F},
        LaneCase{"DodgesABallWhereTheRoadIsFree", {Ball(150.0F, 2.0F, 4.0F)}, 2.5F, -6.9F, 0.9F},
        // A ball on the right that asks for no move, and a block on the left 13 m past
        // it: the car crosses over before the ball, not once it has passed it (too late).
        LaneCase{"MovesOverBeforeABallForTheBlockBehindIt",
                 {Ball(112.0F, 5.0F, 8.0F), Hard(125.0F, -7.0F, -1.0F, 2.0F)},
                 -5.0F,
                 0.7F,
                 2.9F},
        // The same block far beyond the ball: no hurry to leave the lane yet.
        LaneCase{"AFarBlockWaitsBehindTheBall",
                 {Ball(112.0F, 5.0F, 8.0F), Hard(200.0F, -7.0F, -1.0F, 2.0F)},
                 -5.0F,
                 -5.0F,
                 -5.0F},
        LaneCase{
            "ABallNeverPushesIntoAHazard", {Hard(150.0F, -3.7F, 3.7F), Ball(150.0F, 5.0F, 7.0F)}, 6.0F, 5.1F, 6.9F}),
    [](const testing::TestParamInfo<LaneCase>& _info) { return std::string(_info.param.name); });

TEST(AutopilotSteering, HoldsTheLaneAgainstTheThrottleInABend)
{
  const Platform::Spline road = Platform::Spline::Through({{0, 0, 0}, {0, 0, 100}});
  AutopilotSteering::Car car;
  car.SteerAcceleration = 30.0F;
  struct Case
  {
    const char* name;
    float driveAcross;  // m/s^2 the throttle pushes to the right
    float lateral;      // the car's offset from its lane (the centre line)
    float steerBelow;
    float steerAbove;
    bool throttle;
  };
  const Case cases[] = {
      {"NoPushNoSteer", 0.0F, 0.0F, -0.01F, 0.01F, true},
      // Pushed right by 15 of the 30 m/s^2 of full steering: steer half left.
      {"SteersAgainstThePush", 15.0F, 0.0F, -0.51F, -0.49F, true},
      {"PushedLeftSteersRight", -15.0F, 0.0F, 0.49F, 0.51F, true},
      // More push than steering and already off the lane: lift off and steer back.
      {"LiftsOffWhenSteeringIsNotEnough", 45.0F, 2.0F, -1.0F, -0.99F, false},
      // More push than steering but on the lane: no reason to lift yet.
      {"KeepsThrottleOnTheLane", 45.0F, 0.1F, -1.0F, -0.99F, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    car.DriveAcrossRoad = c.driveAcross;
    const AutopilotSteering::Decision decision = AutopilotSteering::Steer(road, {c.lateral, 0, 20}, {0, 0, 30}, car);
    EXPECT_GE(decision.Steer, c.steerBelow);
    EXPECT_LE(decision.Steer, c.steerAbove);
    EXPECT_EQ(decision.Throttle, c.throttle);
  }
}

TEST(RoadCorridor, TellsInsideFromOutside)
{
  const Platform::Spline road = Platform::Spline::Through({{0, 0, 0}, {0, -10, 100}, {30, -20, 200}});
  const Morvel::RoadCorridorShape shape{8.0F, 2.0F, 25.0F, 2.0F};
  const Morvel::RoadCorridor corridor(road, shape);
  const Platform::SplineSample bend = road.EvaluateAtDistance(150.0F);
  struct Case
  {
    const char* name;
    Platform::Vector3 point;
    bool inside;
  };
  const Case cases[] = {
      {"OnTheSurface", road.EvaluateAtDistance(50.0F).position + Platform::Vector3(0, 1, 0), true},
      {"BesideTheWallInABend", bend.position + bend.right * 7.5F, true},
      {"PastTheWallInABend", bend.position + bend.right * 8.5F, false},
      {"ThrownHighOverTheRoad", bend.position + bend.up * 20.0F, true},
      {"OverTheBarriers", bend.position + bend.up * 26.0F, false},
      {"UnderTheSlab", bend.position - bend.up * 3.0F, false},
      {"BeforeTheStart", Platform::Vector3(0, 0, -5), false},
      {"PastTheEnd", road.EvaluateAtDistance(road.Length()).position + bend.forward * 5.0F, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(corridor.Locate(c.point).Inside, c.inside);
  }
}

// A real pendulum of the game across a straight road: what the autopilot reads of it far
// away (all it can ever sweep) and close by (where the head will be when the car passes).
class AutopilotHazardReading : public testing::Test
{
 protected:
  AutopilotHazardReading()
  {
    Morvel::SingletonTimeManager::ResetForTests();
    Morvel::ObstacleDefinition pendulum;
    pendulum.Kind = Morvel::eObstacleKind::Pendulum;
    pendulum.Angle = 60.0F;
    pendulum.Speed = 2.0F;
    root = Morvel::ObstacleTemplates::Build(pendulum, {0.0F, 0.0F, 100.0F}, Platform::IdentityRotation(), nullptr);
    engine.StepFrame(0.02F);
    hazards.Gather(road, space->transform());
  }

  Platform::Engine engine;
  Platform::Spline road = Platform::Spline::Through({{0, 0, 0}, {0, 0, 300}});
  Platform::GameObject* space = Platform::GameObject::Create("RoadSpace");
  Platform::GameObject* root = nullptr;
  Morvel::AutopilotHazards hazards;
};

TEST_F(AutopilotHazardReading, FarAwayAPendulumBlocksItsWholeSwing)
{
  const std::vector<AutopilotHazard> spans = hazards.Spans(0.0F, SPEED);
  ASSERT_EQ(spans.size(), 1U);
  EXPECT_NEAR(spans[0].Distance, 100.0F, 0.1F);
  // The head reaches about 3.4 m x sin(60) plus half its 3 m width each way at a car's height.
  EXPECT_LT(spans[0].LateralMin, -3.5F);
  EXPECT_GT(spans[0].LateralMax, 3.5F);
  EXPECT_NEAR(spans[0].LateralMin, -spans[0].LateralMax, 0.1F);
  EXPECT_LT(spans[0].Firmness, 1.0F);
}

TEST_F(AutopilotHazardReading, CloseByThePassingIsTimed)
{
  Platform::GameObject* pivot =
      root->transform().Find("Pivot") != nullptr ? &root->transform().Find("Pivot")->gameObject() : nullptr;
  ASSERT_NE(pivot, nullptr);
  Morvel::Pendulum* pendulum = pivot->GetComponent<Morvel::Pendulum>();
  ASSERT_NE(pendulum, nullptr);
  // 20 m before the pendulum at 40 m/s the car passes in half a second: the spans then
  // cover only one side of the swing, or nothing while the head is up high.
  bool sawOneSide = false;
  for (int frame = 0; frame < 120; ++frame)
  {
    engine.StepFrame(0.02F);
    for (const AutopilotHazard& span : hazards.Spans(80.0F, SPEED))
    {
      EXPECT_EQ(span.Firmness, 1.0F);
      sawOneSide = sawOneSide || span.LateralMin > 0.0F || span.LateralMax < 0.0F;
    }
  }
  EXPECT_TRUE(sawOneSide);
}

// A real spinner of the game across a straight road, timed from 20 m before it as the car
// would pass it at 40 m/s: wherever the bar then really stands level with the car, its
// offset across the road is blocked, and the timing leaves the car a way past the bar.
TEST(AutopilotSpinnerTiming, BlocksWhereTheBarIsWhileTheCarPasses)
{
  Morvel::SingletonTimeManager::ResetForTests();
  Platform::Engine engine;
  const Platform::Spline road = Platform::Spline::Through({{0, 0, 0}, {0, 0, 300}});
  Platform::GameObject* space = Platform::GameObject::Create("RoadSpace");
  Morvel::ObstacleDefinition definition;
  definition.Kind = Morvel::eObstacleKind::Spinner;
  definition.SpinSpeed = -150.0F;
  definition.BarLength = 9.0F;
  Morvel::ObstacleTemplates::Build(definition, {0.0F, 0.0F, 100.0F}, Platform::IdentityRotation(), nullptr);
  engine.StepFrame(0.02F);
  Morvel::AutopilotHazards hazards;
  hazards.Gather(road, space->transform());
  const Morvel::Spinner3D* spinner = engine.FindObjectsOfType<Morvel::Spinner3D>().front();

  constexpr float DT = 0.02F;
  constexpr float START = 80.0F;
  std::vector<std::vector<AutopilotHazard>> timings;  // one a frame, for a car at START
  bool leftAWay = false;
  int checked = 0;
  for (int frame = 0; frame < 150; ++frame)
  {
    engine.StepFrame(DT);
    timings.push_back(hazards.Spans(START, SPEED));
    float widest = 0.0F;
    float from = -definition.BarLength * 0.5F;
    for (const AutopilotHazard& span : timings.back())
    {
      widest = std::max(widest, span.LateralMin - from);
      from = std::max(from, span.LateralMax);
    }
    leftAWay = leftAWay || std::max(widest, definition.BarLength * 0.5F - from) > 2.0F;
    // The bar now, against each earlier frame's timing of the car it saw coming.
    const Platform::Transform& bar = spinner->transform();
    for (size_t earlier = 0; earlier < timings.size(); ++earlier)
    {
      const float carAlong = START + SPEED * DT * static_cast<float>(timings.size() - 1 - earlier) - 100.0F;
      for (float x = -definition.BarLength * 0.5F; x <= definition.BarLength * 0.5F; x += 0.25F)
      {
        const Platform::Vector3 point = bar.TransformPoint({x, 0.0F, 0.0F});
        if (std::abs(point.z - 100.0F - carAlong) > 0.5F)
        {
          continue;
        }
        ++checked;
        const bool blocked =
            std::any_of(timings[earlier].begin(), timings[earlier].end(),
                        [&](const AutopilotHazard& _span)
                        { return point.x >= _span.LateralMin - 0.3F && point.x <= _span.LateralMax + 0.3F; });
        ASSERT_TRUE(blocked) << "frame " << earlier << " missed the bar at " << point.x << " seen at frame " << frame;
      }
    }
  }
  EXPECT_GT(checked, 100);
  EXPECT_TRUE(leftAWay);
}
}  // namespace
