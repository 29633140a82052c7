// The cannon's path preview: 20 dots a time step apart on a clear path and no marker;
// no dot past the first surface, with the marker on it; a short dot pool shortens the
// row; redrawing and clearing give dots back.

#include "FinaleFixture.h"
#include "race/finale/CannonBallTrajectoryPoint.h"
#include "race/finale/CannonPathPreview.h"

using namespace FinaleTest;
using Morvel::CannonPathPreview;
using Platform::Vector3;

namespace
{
constexpr int WALL_LAYER = 9;
const Vector3 ORIGIN{0.0F, 5.0F, 0.0F};
const Vector3 VELOCITY{0.0F, 0.0F, -40.0F};
const Vector3 ACCELERATION{0.0F, -9.81F, -10.0F};

class CannonPathPreviewTest : public FinaleFixture
{
 protected:
  void SetUpPreview(int _dots = 20)
  {
    MakePools({.dots = _dots});
    parent = Platform::GameObject::Create("Path");
    marker = Platform::GameObject::Create("Marker");
    preview.m_pathRenderParent = &parent->transform();
    preview.m_trajectoryTargetInstance = marker;
    preview.m_layerMask = Platform::Physics::LayerBit(WALL_LAYER);
  }

  Platform::GameObject* parent = nullptr;
  Platform::GameObject* marker = nullptr;
  CannonPathPreview preview;
};
}  // namespace

TEST_F(CannonPathPreviewTest, ClearPathShowsTwentyDotsAndNoMarker)
{
  SetUpPreview();
  preview.DrawPath(ORIGIN, VELOCITY, ACCELERATION);
  ASSERT_EQ(preview.DotsInUse(), 20);
  EXPECT_FALSE(preview.IsMarkerShown());
  for (int i = 0; i < 20; ++i)
  {
    SCOPED_TRACE(i);
    const float t = 0.2F * i;
    const Vector3 expected = ORIGIN + VELOCITY * t + 0.5F * ACCELERATION * t * t;
    Morvel::CannonBallTrajectoryPoint* dot = preview.DotAt(i);
    ASSERT_NE(dot, nullptr);
    EXPECT_NEAR(glm::distance(dot->transform().position(), expected), 0.0F, 1e-3F);
    EXPECT_EQ(dot->transform().parent(), &parent->transform());
  }
  EXPECT_EQ(IdleIn("TrajectoryDot"), 0);
}

TEST_F(CannonPathPreviewTest, StopsAtTheFirstSurfaceWithTheMarkerOnIt)
{
  SetUpPreview();
  // A wall across the road 30 m ahead, front face at z = -30.
  StaticBox("Wall", {0.0F, 5.0F, -31.0F}, {40.0F, 40.0F, 2.0F}, WALL_LAYER);
  // Something on a layer the preview ignores, nearer.
  StaticBox("Ignored", {0.0F, 5.0F, -10.0F}, {40.0F, 40.0F, 0.5F}, 0);
  engine.StepFrame(STEP);
  preview.DrawPath(ORIGIN, VELOCITY, ACCELERATION);
  ASSERT_GT(preview.DotsInUse(), 0);
  ASSERT_LT(preview.DotsInUse(), 20);
  for (int i = 0; i < preview.DotsInUse(); ++i)
  {
    EXPECT_GT(preview.DotAt(i)->transform().position().z, -30.0F);
  }
  EXPECT_EQ(preview.DotAt(preview.DotsInUse()), nullptr);
  ASSERT_TRUE(preview.IsMarkerShown());
  EXPECT_NEAR(marker->transform().position().z, -30.0F + 0.1F, 1e-3F);
  // The marker's -Z faces out of the wall.
  const Vector3 facing = marker->transform().rotation() * Vector3(0.0F, 0.0F, -1.0F);
  EXPECT_NEAR(facing.z, 1.0F, 1e-4F);
  EXPECT_EQ(IdleIn("TrajectoryDot"), 20 - preview.DotsInUse());
}

TEST_F(CannonPathPreviewTest, ShortDotPoolShortensThePathWithoutAMarker)
{
  SetUpPreview(5);
  preview.DrawPath(ORIGIN, VELOCITY, ACCELERATION);
  EXPECT_EQ(preview.DotsInUse(), 5);
  EXPECT_FALSE(preview.IsMarkerShown());
}

TEST_F(CannonPathPreviewTest, RedrawingKeepsDotsAndClearingGivesThemAllBack)
{
  SetUpPreview();
  preview.DrawPath(ORIGIN, VELOCITY, ACCELERATION);
  Morvel::CannonBallTrajectoryPoint* first = preview.DotAt(0);
  StaticBox("Wall", {0.0F, 5.0F, -21.0F}, {40.0F, 40.0F, 2.0F}, WALL_LAYER);
  engine.StepFrame(STEP);
  // The path is tested against the world every BLOCK_TEST_INTERVAL draws: a wall that
  // appears is in the preview by then.
  for (uint32_t i = 0; i < Morvel::CannonPathPreview::BLOCK_TEST_INTERVAL; ++i)
  {
    preview.DrawPath(ORIGIN, VELOCITY, ACCELERATION);
  }
  EXPECT_EQ(preview.DotAt(0), first);
  const int shown = preview.DotsInUse();
  EXPECT_LT(shown, 20);
  EXPECT_EQ(IdleIn("TrajectoryDot"), 20 - shown);
  preview.Clear();
  EXPECT_EQ(preview.DotsInUse(), 0);
  EXPECT_FALSE(preview.IsMarkerShown());
  EXPECT_EQ(IdleIn("TrajectoryDot"), 20);
}
