// The cannon's aim: stick values to angles within their ranges, the last aim kept when
// the stick is let go, and the eased turn.

#include <gtest/gtest.h>

#include "race/finale/CannonAim.h"

using Morvel::CannonAim;

TEST(CannonAimTest, SticksMapOntoTheAimRangesAndReleaseKeepsTheAim)
{
  struct Case
  {
    const char* name;
    std::vector<std::pair<float, float>> inputs;
    float side;
    float up;
  };
  const Case cases[] = {
      {"full right", {{1.0F, 0.0F}}, 30.0F, -15.0F},
      {"full right, then let go", {{1.0F, 0.0F}, {0.0F, 0.0F}}, 30.0F, -15.0F},
      {"full left", {{-1.0F, 0.0F}}, -30.0F, -15.0F},
      {"half right", {{0.5F, 0.0F}}, 15.0F, -15.0F},
      {"stick up", {{0.0F, 1.0F}}, 0.0F, -10.0F},
      {"stick down, then right only", {{0.0F, -1.0F}, {1.0F, 0.0F}}, 30.0F, -20.0F},
      {"beyond the stick's range is clamped", {{3.0F, -3.0F}}, 30.0F, -20.0F},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    CannonAim aim;
    for (const auto& [h, v] : c.inputs)
    {
      aim.SetInputs(h, v);
    }
    EXPECT_FLOAT_EQ(aim.TargetAngleSide(), c.side);
    EXPECT_FLOAT_EQ(aim.TargetAngleUp(), c.up);
  }
}

TEST(CannonAimTest, TurnsSmoothlyTowardsTheAimAndHoldsIt)
{
  CannonAim aim;
  aim.SetInputs(1.0F, 0.0F);
  aim.Step(0.02F);
  // 8% of the way in the first frame at the default speed of 4.
  const Platform::Vector3 forward = aim.CurrentRotation() * Platform::Axis::FORWARD;
  const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
  EXPECT_GT(yaw, 1.0F);
  EXPECT_LT(yaw, 4.0F);
  for (int i = 0; i < 300; ++i)
  {
    aim.SetInputs(0.0F, 0.0F);
    aim.Step(0.02F);
  }
  const Platform::Vector3 settled = aim.CurrentRotation() * Platform::Axis::FORWARD;
  EXPECT_NEAR(glm::degrees(std::atan2(settled.x, settled.z)), 30.0F, 0.1F);
  // Pitch -15 degrees: a negative x angle points the muzzle up in this game's axes.
  EXPECT_NEAR(glm::degrees(std::asin(settled.y)), 15.0F, 0.1F);
  aim.ResetInputs();
  EXPECT_FLOAT_EQ(aim.TargetAngleSide(), 0.0F);
}
