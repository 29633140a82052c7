// Paint splats: sizes clamped to the manager's range, placement on the surface, the
// colour, shrinking away and going back to the pool, and an exhausted pool.

#include "FinaleFixture.h"
#include "platform/render/Decal.h"
#include "race/RaceMath.h"
#include "race/obstacles/Splat.h"

using namespace FinaleTest;
using Platform::Vector3;
using Platform::Vector4;

namespace
{
// Follows paint splats from their creation by the manager to their return to the pool. A test
// first makes the pools, with a size and a limit where these matter, then asks the manager for a
// splat and reads its transform, decal and lifetime. Time moves on by physics steps, and the
// pool's idle and active counts show whether the splat is out or back. A request that cannot be
// met gives null and must leave the pool as it was.
class SplatTest : public FinaleFixture
{
};
}  // namespace

TEST_F(SplatTest, SizeIsTheAskedScaleWithinFourToTwenty)
{
  MakePools({.splats = 4});
  struct Case
  {
    float scale;
    float size;
  };
  // The range is 4 to 20: 1 and 0 are raised to 4, 50 is cut to 20, and 10 passes unchanged.
  const Case cases[] = {{1.0F, 4.0F}, {50.0F, 20.0F}, {10.0F, 10.0F}, {0.0F, 4.0F}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.scale);
    Morvel::Splat* splat = splats->CreateSplat({1.0F, 0.0F, 0.0F, 1.0F}, Vector3(0.0F), Platform::Axis::UP, c.scale);
    ASSERT_NE(splat, nullptr);
    EXPECT_FLOAT_EQ(splat->m_scaleSettings.x, c.size);
    EXPECT_FLOAT_EQ(splat->transform().localScale().y, c.size);
    // The lifetime is drawn anew for a splat, so a range is checked here and not a value.
    EXPECT_GE(splat->m_timeInitial, 1.0F);
    EXPECT_LE(splat->m_timeInitial, 2.0F);
    // Handing the splat back before the next case keeps the small pool from running down.
    splat->ReleaseToGlobalPool(0.0F, true);
  }
}

TEST_F(SplatTest, LiesOnTheSurfaceFacingItsNormalInItsColour)
{
  MakePools();
  // A tilted normal tells the surface's direction apart from the world's up, which a flat floor
  // could not do.
  const Vector3 normal = glm::normalize(Vector3(0.0F, 1.0F, 0.5F));
  const Vector4 color{0.2F, 0.9F, 0.1F, 1.0F};
  Morvel::Splat* splat = splats->CreateSplat(color, {3.0F, 1.0F, 2.0F}, normal, 8.0F);
  ASSERT_NE(splat, nullptr);
  // The splat is lifted off the hit point along the normal, not straight up.
  const Vector3 expected = Vector3(3.0F, 1.0F, 2.0F) + normal * splats->SplatOffsetAlongNormal;
  EXPECT_NEAR(glm::distance(splat->transform().position(), expected), 0.0F, 1e-5F);
  // The splat's -Z faces out of the surface, whatever its random spin.
  const Vector3 facing = splat->transform().rotation() * Vector3(0.0F, 0.0F, -1.0F);
  // Both are unit vectors, so a dot product of 1 means the same direction. A spin about the normal
  // does not change it.
  EXPECT_NEAR(glm::dot(facing, normal), 1.0F, 1e-4F);
  const auto* decal = splat->gameObject().GetComponentInChildren<Platform::Decal>();
  ASSERT_NE(decal, nullptr);
  EXPECT_EQ(decal->EffectiveColor(), color);
  // The decal's plane (its up is its normal) lies on the surface.
  EXPECT_NEAR(glm::dot(decal->transform().up(), normal), 1.0F, 1e-4F);
}

TEST_F(SplatTest, ShrinksLinearlyAndGoesBackToThePool)
{
  MakePools({.splats = 1});
  Morvel::Splat* splat = splats->CreateSplat(Vector4(1.0F), Vector3(0.0F), Platform::Axis::UP, 8.0F);
  ASSERT_NE(splat, nullptr);
  // Replaces the random lifetime with exactly one second, so the steps below can be matched to
  // sizes.
  splat->SetLifetime(1.0F);
  EXPECT_EQ(IdleIn("Splat"), 0);
  // Half of the second passes in 25 steps, so the size falls from 8 to about 4.
  Steps(25);
  EXPECT_NEAR(splat->transform().localScale().x, 4.0F, 0.2F);
  // Step 51 is one past the full second, which is when the splat must be back in the pool.
  Steps(26);
  EXPECT_EQ(IdleIn("Splat"), 1);
  EXPECT_FALSE(splat->IsStatusEnabled());
  // Taken again, it is whole again.
  Morvel::Splat* again = splats->CreateSplat(Vector4(1.0F), Vector3(0.0F), Platform::Axis::UP, 8.0F);
  // With one instance in the pool, the next splat has to be the same object. Its size and
  // remaining time must be set afresh, or it would start out shrunk and expired.
  EXPECT_EQ(again, splat);
  EXPECT_FLOAT_EQ(again->transform().localScale().x, 8.0F);
  EXPECT_FLOAT_EQ(again->TimeLeft(), again->m_timeInitial);
}

TEST_F(SplatTest, EmptyPoolLeavesNoSplatAndChangesNothingElse)
{
  // The maximum equals the starting size, so the pool cannot grow to meet the second request.
  MakePools({.splats = 1, .splatMax = 1});
  Morvel::Splat* first = splats->CreateSplat(Vector4(1.0F), Vector3(0.0F), Platform::Axis::UP, 8.0F);
  ASSERT_NE(first, nullptr);
  const Vector3 scale = first->transform().localScale();
  const int active = pool->NumActiveInstances();
  log->Clear();
  EXPECT_EQ(splats->CreateSplat({1.0F, 0.0F, 0.0F, 1.0F}, {5.0F, 0.0F, 5.0F}, Platform::Axis::UP, 20.0F), nullptr);
  EXPECT_EQ(pool->NumActiveInstances(), active);
  EXPECT_EQ(first->transform().localScale(), scale);
  // The first splat still lies at the origin, 0.01 up its normal, and not at the place the refused
  // request named.
  EXPECT_EQ(first->transform().position(), Vector3(0.0F, 0.01F, 0.0F));
  EXPECT_FALSE(log->Contains("[ERR]"));
}

TEST_F(SplatTest, SizeThatIsNotANumberIsRefused)
{
  MakePools();
  // NaN compares false with both ends of the range, so clamping by comparison would not catch it.
  // The refusal must also leave no instance taken from the pool.
  EXPECT_EQ(splats->CreateSplat(Vector4(1.0F), Vector3(0.0F), Platform::Axis::UP, std::nanf("")), nullptr);
  EXPECT_EQ(pool->NumActiveInstances(), 0);
}
