// What the autopilot foresees of a cannon ball, checked against the game's own physics:
// a real ball from the pool flies down a walled road, and where the autopilot expects to
// meet it is where the ball is when the car gets there.

#include <cmath>

#include "FinaleFixture.h"
#include "platform/spline/Spline.h"
#include "race/drivers/AutopilotHazards.h"
#include "race/finale/CannonBall.h"

using namespace FinaleTest;
using Platform::Vector3;

namespace
{
constexpr float HALF_WIDTH = 8.0F;
constexpr int WALL_LAYER = 9;
constexpr float CAR_START = 40.0F;  // metres down the road
constexpr float CAR_SPEED = 40.0F;

struct BallCase
{
  const char* name;
  Vector3 position;
  Vector3 velocity;
};

class AutopilotBallsTest : public FinaleFixture, public testing::WithParamInterface<BallCase>
{
 protected:
  void BuildRoad()
  {
    StaticBox("Road", {0.0F, -0.5F, 150.0F}, {2.0F * HALF_WIDTH + 2.0F, 1.0F, 300.0F}, ROAD_LAYER, "Road");
    for (const float side : {-1.0F, 1.0F})
    {
      StaticBox(side < 0.0F ? "WallLeft" : "WallRight", {side * (HALF_WIDTH + 0.3F), 2.0F, 150.0F},
                {0.6F, 6.0F, 300.0F}, WALL_LAYER);
    }
  }

  Platform::Spline road = Platform::Spline::Through({{0, 0, 0}, {0, 0, 300}});
  Platform::GameObject* space = Platform::GameObject::Create("RoadSpace");
  Morvel::AutopilotHazards hazards;
};

TEST_P(AutopilotBallsTest, TheBallIsWhereTheAutopilotExpectedToMeetIt)
{
  const BallCase& ball = GetParam();
  MakePools();
  BuildRoad();
  Morvel::CannonBall* fired = pool->TryGetInstance<Morvel::CannonBall>(Morvel::ePoolCategory::CannonBall, ball.position,
                                                                       Platform::IdentityRotation(), nullptr, 0);
  ASSERT_NE(fired, nullptr);
  fired->SetSize(1.0F);
  fired->RigidBody()->SetVelocity(ball.velocity);
  hazards.Gather(road, space->transform());
  const std::vector<Morvel::AutopilotHazard> foreseen =
      hazards.IncomingBalls(space->transform(), HALF_WIDTH, CAR_START, CAR_SPEED);
  ASSERT_EQ(foreseen.size(), 1U);
  // The car goes on at its speed until it draws level with the ball.
  float car = CAR_START;
  for (int step = 0; step < 200 && fired->transform().position().z > car + 1.5F; ++step)
  {
    Steps(1);
    car += CAR_SPEED * STEP;
  }
  const Vector3 met = fired->transform().position();
  EXPECT_NEAR(met.z, foreseen[0].Distance, 3.0F);
  EXPECT_GE(met.x, foreseen[0].LateralMin);
  EXPECT_LE(met.x, foreseen[0].LateralMax);
}

INSTANTIATE_TEST_SUITE_P(Flights, AutopilotBallsTest,
                         testing::Values(BallCase{"RollingUpTheRoad", {2.0F, 0.5F, 110.0F}, {-2.0F, 0.0F, -25.0F}},
                                         // Walls take a ball's way across and let it slide on
                                         // along them: it does not come back into the road.
                                         BallCase{"IntoTheRightWall", {4.0F, 0.5F, 110.0F}, {15.0F, 0.0F, -20.0F}},
                                         BallCase{"IntoTheLeftWall", {-2.0F, 0.5F, 110.0F}, {-20.0F, 0.0F, -25.0F}},
                                         BallCase{"DroppingOntoTheRoad", {0.0F, 6.0F, 120.0F}, {1.0F, 0.0F, -30.0F}}),
                         [](const testing::TestParamInfo<BallCase>& _info) { return std::string(_info.param.name); });
}  // namespace
