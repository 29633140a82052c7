// The road curve: it passes through its points, measures by arc length, and projects
// world points onto the nearest road point within a percent range or near the last answer.

#include <limits>

#include <gtest/gtest.h>

#include "platform/spline/Spline.h"

using Platform::Spline;
using Platform::Vector3;

namespace
{
Spline Bend()
{
  // 100 m along +Z, then a quarter turn to the right and 50 m along +X.
  return Spline::Through({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}, {25, 0, 125}, {50, 0, 130}, {100, 0, 130}});
}
}  // namespace

TEST(SplineTest, AStraightRoadMeasuresItsLengthAndPercentsAreDistances)
{
  const Spline road = Spline::Through({{0, 0, 0}, {0, 0, 100}, {0, 0, 200}});
  EXPECT_NEAR(road.Length(), 200.0F, 1e-3F);
  const struct
  {
    double percent;
    float z;
  } cases[] = {{0.0, 0.0F}, {0.25, 50.0F}, {0.5, 100.0F}, {1.0, 200.0F}, {-1.0, 0.0F}, {2.0, 200.0F}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.percent);
    const Platform::SplineSample sample = road.Evaluate(c.percent);
    EXPECT_NEAR(sample.position.z, c.z, 1e-2F);
    EXPECT_NEAR(sample.forward.z, 1.0F, 1e-4F);
    EXPECT_NEAR(sample.right.x, 1.0F, 1e-4F);
  }
}

TEST(SplineTest, TheCurvePassesThroughItsControlPoints)
{
  const Spline road = Bend();
  for (const auto& point : road.points())
  {
    const Platform::SplineSample sample = road.Project(point.position);
    EXPECT_LT(glm::length(sample.position - point.position), 0.01F);
  }
}

TEST(SplineTest, ProjectionFindsTheNearestRoadPoint)
{
  const Spline road = Bend();
  EXPECT_NEAR(road.Project({0, 0, 0}).percent, 0.0, 1e-4);
  EXPECT_NEAR(road.Project({100, 0, 130}).percent, 1.0, 1e-4);
  EXPECT_NEAR(road.Project({0, 0, -20}).percent, 0.0, 1e-4) << "before the start clamps to the start";
  EXPECT_NEAR(road.Project({140, 0, 130}).percent, 1.0, 1e-4) << "past the end clamps to the end";

  const Platform::SplineSample beside = road.Project({6, 3, 40});
  EXPECT_NEAR(beside.position.x, 0.0F, 0.05F);
  EXPECT_NEAR(beside.position.z, 40.0F, 0.05F);
  EXPECT_NEAR(beside.distance, 40.0F, 0.05F);
}

TEST(SplineTest, ProjectionCanBeLimitedToARange)
{
  // A road that comes back beside itself: the range decides which pass is found.
  const Spline road = Spline::Through({{0, 0, 0},
                                       {0, 0, 25},
                                       {0, 0, 50},
                                       {0, 0, 75},
                                       {0, 0, 100},
                                       {20, 0, 110},
                                       {40, 0, 100},
                                       {40, 0, 75},
                                       {40, 0, 50},
                                       {40, 0, 25},
                                       {40, 0, 0}});
  const Vector3 between{20, 0, 50};
  const Platform::SplineSample firstHalf = road.Project(between, 0.0, 0.4);
  const Platform::SplineSample secondHalf = road.Project(between, 0.6, 1.0);
  EXPECT_NEAR(firstHalf.position.x, 0.0F, 0.1F);
  EXPECT_NEAR(secondHalf.position.x, 40.0F, 0.1F);
  EXPECT_GE(secondHalf.percent, 0.6);
}

// The closest road point to _point found the slow way: the whole curve walked in steps
// of _step metres.
float ClosestByWalking(const Spline& _road, const Vector3& _point, float _step)
{
  float best = 0.0F;
  float bestSquared = std::numeric_limits<float>::max();
  for (float along = 0.0F; along <= _road.Length(); along += _step)
  {
    const Vector3 offset = _road.EvaluateAtDistance(along).position - _point;
    if (glm::dot(offset, offset) < bestSquared)
    {
      bestSquared = glm::dot(offset, offset);
      best = along;
    }
  }
  return best;
}

Spline Hairpin()
{
  // 150 m up +Z, a turn, and 150 m back down 12 m to the side: the way back passes close
  // by the start.
  return Spline::Through({{0, 0, 0}, {0, 0, 75}, {0, 0, 150}, {6, 0, 160}, {12, 0, 150}, {12, 0, 75}, {12, 0, 0}});
}

TEST(SplineTest, ProjectionNearTheLastAnswerAgreesWithTheWholeRoad)
{
  // A car driven down the bend: each frame's search from the previous answer finds what
  // the whole road finds, bit for bit, and what walking the curve finds.
  const Spline road = Bend();
  float last = 0.0F;
  for (float along = 0.0F; along <= road.Length(); along += 0.7F)
  {
    SCOPED_TRACE(along);
    const Vector3 car = road.EvaluateAtDistance(along).position + Vector3(1.5F, 0.4F, -0.3F);
    const Platform::SplineSample near = road.ProjectNear(car, last);
    const Platform::SplineSample whole = road.Project(car);
    ASSERT_EQ(near.distance, whole.distance);
    ASSERT_EQ(near.position, whole.position);
    ASSERT_EQ(near.right, whole.right);
    ASSERT_NEAR(near.distance, ClosestByWalking(road, car, 0.05F), 0.06F);
    last = near.distance;
  }
}

TEST(SplineTest, ProjectionFromAnyLastAnswerIsTheWholeRoads)
{
  // Points on, beside, above and far off two roads, each searched from last answers all
  // down the road: a car sent back to the start, or seen first on the way back of a
  // hairpin whose way out passes close by, is found where it is at once.
  const struct
  {
    const char* name;
    Spline road;
    Vector3 point;
  } cases[] = {
      {"StartOfTheBend", Bend(), {0.5F, 0.0F, 2.0F}},
      {"BesideTheBend", Bend(), {6.0F, 3.0F, 40.0F}},
      {"InsideTheTurn", Bend(), {20.0F, 0.0F, 110.0F}},
      {"FarOffTheBend", Bend(), {-300.0F, 40.0F, 500.0F}},
      {"BeforeTheStart", Bend(), {0.0F, 0.0F, -20.0F}},
      {"PastTheEnd", Bend(), {140.0F, 0.0F, 130.0F}},
      {"HairpinStart", Hairpin(), {1.0F, 0.5F, 3.0F}},
      {"HairpinWayBackNearTheStart", Hairpin(), {10.5F, 0.5F, 3.0F}},
      {"HairpinBetweenTheWays", Hairpin(), {6.2F, 0.0F, 60.0F}},
      {"HairpinTurn", Hairpin(), {6.0F, 2.0F, 158.0F}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    const Platform::SplineSample whole = c.road.Project(c.point);
    EXPECT_NEAR(whole.distance, ClosestByWalking(c.road, c.point, 0.05F), 0.06F);
    for (float last = 0.0F; last <= c.road.Length() + 10.0F; last += 5.0F)
    {
      const Platform::SplineSample near = c.road.ProjectNear(c.point, last);
      ASSERT_EQ(near.distance, whole.distance) << "searched from " << last << " m";
      ASSERT_EQ(near.position, whole.position) << "searched from " << last << " m";
    }
  }
}

TEST(SplineTest, TooFewPointsGiveAnEmptyRoad)
{
  const Spline road = Spline::Through({{1, 2, 3}});
  EXPECT_FALSE(road.IsValid());
  EXPECT_EQ(road.Length(), 0.0F);
  EXPECT_EQ(road.Project({5, 5, 5}).percent, 0.0);
}

#include "platform/runtime/Runtime.h"
#include "platform/spline/SplineComponent.h"

namespace
{
TEST(SplineComponent, AnswersInWorldSpace)
{
  Platform::Engine engine;
  Platform::GameObject* road = Platform::GameObject::Create("Road");
  road->transform().SetPosition({10.0F, 0.0F, 0.0F});
  road->transform().SetEulerAngles({0.0F, 90.0F, 0.0F});  // the road's +Z now runs along world +X
  auto* spline = road->AddComponent<Platform::SplineComponent>();
  spline->SetSpline(Platform::Spline::Through({{0, 0, 0}, {0, 0, 100}}));

  const Platform::SplineSample start = spline->Evaluate(0.0);
  EXPECT_NEAR(start.position.x, 10.0F, 1e-4F);
  EXPECT_NEAR(start.forward.x, 1.0F, 1e-4F);
  const Platform::SplineSample projected = spline->Project({60.0F, 0.0F, 3.0F});
  EXPECT_NEAR(projected.percent, 0.5, 1e-3);
  EXPECT_NEAR(projected.position.x, 60.0F, 1e-2F);
  EXPECT_NEAR(projected.position.z, 0.0F, 1e-3F);
}
}  // namespace
