// Cannon balls: size and extra push, tint, fading after flying untouched, fading at once
// on a car, splats on the road from the contact impulse, and what the pool gets back.

#include "FinaleFixture.h"
#include "race/finale/CannonBall.h"
#include "race/obstacles/Splat.h"

using namespace FinaleTest;
using Morvel::CannonBall;
using Platform::Vector3;

namespace
{
// Fires pooled cannon balls, in free flight or at static boxes, and checks their size, push,
// fading and splats. A test calls MakePools first, places the boxes it needs and calls Fire, which
// takes a ball from the pool and sets it up; Steps then runs the world. Results are read from the
// ball itself and from the pool's idle counts: a splat on the road shows as fewer than four idle
// splats, a returned ball as one more idle ball.
class CannonBallTest : public FinaleFixture
{
 protected:
  Morvel::CannonBallSettings RoadSettings(float _minImpact = 50.0F)
  {
    Morvel::CannonBallSettings settings;
    settings.RoadLayerMask = Platform::Physics::LayerBit(ROAD_LAYER);
    settings.SplatCollisionLayerMask = Platform::Physics::LayerBit(ROAD_LAYER);
    settings.MinImpactForceForSplat = _minImpact;
    return settings;
  }

  // Returns null when the pool gives no ball, so callers assert on the result before using it. The
  // settings arrive only after the ball has left the pool, which is why the start hook is called
  // by hand, and only after Configure.
  CannonBall* Fire(const Vector3& _position, const Vector3& _velocity, const Morvel::CannonBallSettings& _settings,
                   float _size = 1.0F)
  {
    CannonBall* ball = pool->TryGetInstance<CannonBall>(Morvel::ePoolCategory::CannonBall, _position,
                                                        Platform::IdentityRotation(), nullptr, 0);
    if (ball == nullptr)
    {
      return nullptr;
    }
    ball->Configure(_settings);
    ball->OnStartedFromPoolImpl();  // the timers from the given settings
    ball->SetSize(_size);
    ball->SetColor({0.9F, 0.1F, 0.6F, 1.0F});
    ball->RigidBody()->SetVelocity(_velocity);
    return ball;
  }
};
}  // namespace

TEST_F(CannonBallTest, SizeScalesTheBallAndItsExtraPush)
{
  MakePools();
  struct Case
  {
    float size;
    float scale;
    float pushZ;
  };
  // The push is -10 per unit of size, so 2.5 gives -25. Size zero gives no push, yet the scale
  // stops at 0.01 instead of reaching zero.
  const Case cases[] = {{1.0F, 1.0F, -10.0F}, {2.5F, 2.5F, -25.0F}, {0.0F, 0.01F, 0.0F}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(CannonBall::GetAdditionalForwardForce(c.size), Vector3(0.0F, 0.0F, c.pushZ));
    CannonBall* ball = Fire({0.0F, 50.0F, 0.0F}, Vector3(0.0F), {}, c.size);
    ASSERT_NE(ball, nullptr);
    EXPECT_FLOAT_EQ(ball->transform().localScale().x, c.scale);
    EXPECT_EQ(ball->ForwardForce(), Vector3(0.0F, 0.0F, c.pushZ));
    EXPECT_EQ(ball->m_meshRenderers.front()->EffectiveColor(), ball->Color());
    // Handed back before the next case takes a ball, so the loop holds one at a time.
    pool->ReleaseInstance(ball, true);
  }
}

TEST_F(CannonBallTest, ExtraPushAcceleratesTheBallDownTheRoad)
{
  MakePools();
  CannonBall* ball = Fire({0.0F, 50.0F, 0.0F}, Vector3(0.0F), {}, 2.0F);
  ASSERT_NE(ball, nullptr);
  ball->RigidBody()->SetUseGravity(false);
  Steps(50);
  // 20 m/s^2 for one second.
  EXPECT_NEAR(ball->RigidBody()->velocity().z, -20.0F, 0.5F);
}

TEST_F(CannonBallTest, UntouchedBallFadesAfterFourSecondsAndReturnsTwoSecondsLater)
{
  // With a single ball in the pool, the idle count is 0 while it is out and 1 once it is back.
  MakePools({.balls = 1});
  CannonBall* ball = Fire({0.0F, 50.0F, 0.0F}, {0.0F, 0.0F, -5.0F}, {});
  ASSERT_NE(ball, nullptr);
  ball->RigidBody()->SetUseGravity(false);
  // 195 steps of 0.02 s are 3.9 s, just short of the fade; the next ten end at 4.1 s, just past
  // its start.
  Steps(195);
  EXPECT_FALSE(ball->IsFading());
  Steps(10);
  EXPECT_TRUE(ball->IsFading());
  Steps(45);  // 5 s: half faded
  EXPECT_NEAR(ball->transform().localScale().x, 0.5F, 0.06F);
  EXPECT_EQ(IdleIn("CannonBall"), 0);
  // 305 steps in all, or 6.1 s: the fade starts at 4 s and lasts 2 s.
  Steps(55);
  EXPECT_EQ(IdleIn("CannonBall"), 1);
  // Back in the pool at rest and upright.
  EXPECT_EQ(ball->RigidBody()->velocity(), Vector3(0.0F));
  EXPECT_EQ(ball->transform().rotation(), Platform::IdentityRotation());
}

TEST_F(CannonBallTest, BallHittingACarFadesAtOnceWithoutASplat)
{
  MakePools();
  // The near face is at z = -3, which the ball reaches well within the 15 steps (0.3 s). A fade
  // seen then comes from the hit, not from the four-second timer.
  StaticBox("Car", {0.0F, 0.0F, -4.0F}, {2.0F, 2.0F, 2.0F}, CAR_LAYER, "Player");
  CannonBall* ball = Fire({0.0F, 0.0F, 0.0F}, {0.0F, 0.0F, -20.0F}, RoadSettings());
  ASSERT_NE(ball, nullptr);
  ball->RigidBody()->SetUseGravity(false);
  Steps(15);
  EXPECT_TRUE(ball->IsFading());
  EXPECT_EQ(IdleIn("Splat"), 4);
}

TEST_F(CannonBallTest, BallStrikingTheRoadLeavesASplatAndRollsOn)
{
  MakePools();
  StaticBox("Road", {0.0F, -0.5F, 0.0F}, {20.0F, 1.0F, 60.0F}, ROAD_LAYER, "Road");
  // The road's top is at y = 0. From 6 m up at 15 m/s the ball strikes within about 0.4 s, so 30
  // steps (0.6 s) leave time to roll on.
  CannonBall* ball = Fire({0.0F, 6.0F, 10.0F}, {0.0F, -15.0F, -10.0F}, RoadSettings());
  ASSERT_NE(ball, nullptr);
  Steps(30);
  EXPECT_FALSE(ball->IsFading());
  ASSERT_LT(IdleIn("Splat"), 4);
  // The splat lies on the road's top where the ball struck, in the ball's colour.
  Morvel::Splat* splat = nullptr;
  for (Morvel::Splat* candidate : engine.FindObjectsOfType<Morvel::Splat>())
  {
    // The search may also return splats waiting in the pool, so only an enabled one counts.
    if (candidate->IsStatusEnabled())
    {
      splat = candidate;
    }
  }
  ASSERT_NE(splat, nullptr);
  EXPECT_NEAR(splat->transform().position().y, 0.01F, 0.02F);
  EXPECT_GE(splat->m_scaleSettings.x, 4.0F);
  EXPECT_LE(splat->m_scaleSettings.x, 20.0F);
  EXPECT_LT(ball->RigidBody()->velocity().z, -5.0F);
}

struct SplatCase
{
  const char* name;
  float minImpact;
  float probability;
  bool splat;
};

// Adds the parameter to CannonBallTest's pools and helpers.
class SplatChanceTest : public CannonBallTest, public testing::WithParamInterface<SplatCase>
{
};

TEST_P(SplatChanceTest, SoftImpactsAndSplatChanceDecideWhetherTheRoadIsPainted)
{
  const SplatCase& c = GetParam();
  MakePools();
  StaticBox("Road", {0.0F, -0.5F, 0.0F}, {20.0F, 1.0F, 60.0F}, ROAD_LAYER, "Road");
  Morvel::CannonBallSettings settings = RoadSettings(c.minImpact);
  // Chances of 1 and 0 leave nothing to luck, so each case has one certain outcome.
  settings.SplatProbability = c.probability;
  ASSERT_NE(Fire({0.0F, 6.0F, 0.0F}, {0.0F, -15.0F, 0.0F}, settings), nullptr);
  Steps(30);
  EXPECT_EQ(IdleIn("Splat") < 4, c.splat);
  // A minimum impact of zero must not make the scale infinite or NaN.
  for (Morvel::Splat* splat : engine.FindObjectsOfType<Morvel::Splat>())
  {
    EXPECT_TRUE(std::isfinite(splat->m_scaleSettings.x));
  }
}

INSTANTIATE_TEST_SUITE_P(Impacts, SplatChanceTest,
                         testing::Values(SplatCase{"HardEnough", 50.0F, 1.0F, true},
                                         SplatCase{"TooSoftForTheMinimum", 1e7F, 1.0F, false},
                                         SplatCase{"NeverByChance", 50.0F, 0.0F, false},
                                         SplatCase{"NoMinimumSetStillFinite", 0.0F, 1.0F, true}),
                         [](const testing::TestParamInfo<SplatCase>& _info) { return std::string(_info.param.name); });
