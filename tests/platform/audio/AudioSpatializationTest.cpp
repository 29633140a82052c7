// Where a sound in the world is heard from: loudness by distance and side by direction,
// for a table of listener and source placements.

#include <gtest/gtest.h>

#include "platform/audio/AudioSpatialization.h"

namespace
{
using namespace Platform;

// Checks the two steps from a place in the world to a level on each side: Compute turns listener
// and source into a gain and a pan, and PanGains turns a pan into left and right factors. Both are
// called as plain functions on tables of inputs, with no mixer or device involved.
TEST(AudioSpatializationTest, GainAndPanFollowDistanceAndSide)
{
  const AudioRolloff rolloff{5.0F, 105.0F};  // the fade to silence starts at 80 m
  // A pose is the position and the direction of the right ear's side; a source straight ahead and
  // one behind both give pan 0.
  const AudioListenerPose facingForward{{0.0F, 0.0F, 0.0F}, {1.0F, 0.0F, 0.0F}};
  // Turned to face +X: its right is -Z.
  const AudioListenerPose facingRight{{10.0F, 0.0F, 0.0F}, {0.0F, 0.0F, -1.0F}};
  const float depth = AudioSpatialization::PAN_DEPTH;
  struct Case
  {
    const char* name;
    AudioListenerPose listener;
    Vector3 source;
    float gain;
    float pan;
  };
  // Beyond the near radius the gain is 5 / distance, height included: 5 / 20 = 0.25. At 92.5 m,
  // halfway from 80 to 105, it is halved again. Inside the near radius the pan narrows, 2.5 / 5 =
  // 0.5. For the turned listener, +Z is opposite to its right, hence -depth.
  const Case cases[] = {
      {"on the listener", facingForward, {0.0F, 0.0F, 0.0F}, 1.0F, 0.0F},
      {"ahead inside the near radius", facingForward, {0.0F, 0.0F, 4.0F}, 1.0F, 0.0F},
      {"ahead at twice the near radius", facingForward, {0.0F, 0.0F, 10.0F}, 0.5F, 0.0F},
      {"behind", facingForward, {0.0F, 0.0F, -20.0F}, 0.25F, 0.0F},
      {"right at the near radius", facingForward, {5.0F, 0.0F, 0.0F}, 1.0F, depth},
      {"right, close: narrowed", facingForward, {2.5F, 0.0F, 0.0F}, 1.0F, depth * 0.5F},
      {"left, far", facingForward, {-40.0F, 0.0F, 0.0F}, 0.125F, -depth},
      {"ahead-right at 45 degrees", facingForward, {10.0F, 0.0F, 10.0F}, 5.0F / 14.1421F, depth * 0.70711F},
      {"above", facingForward, {0.0F, 10.0F, 0.0F}, 0.5F, 0.0F},
      {"into the fade", facingForward, {0.0F, 0.0F, 92.5F}, (5.0F / 92.5F) * 0.5F, 0.0F},
      {"at the far radius", facingForward, {0.0F, 0.0F, 105.0F}, 0.0F, 0.0F},
      {"beyond the far radius", facingForward, {300.0F, 0.0F, 0.0F}, 0.0F, 0.0F},
      {"turned listener: +Z is on its left", facingRight, {10.0F, 0.0F, 10.0F}, 0.5F, -depth},
      {"turned listener: ahead of it", facingRight, {30.0F, 0.0F, 0.0F}, 0.25F, 0.0F},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const SpatialGain result = AudioSpatialization::Compute(c.listener, c.source, rolloff);
    EXPECT_NEAR(result.gain, c.gain, 1e-3F);
    EXPECT_NEAR(result.pan, c.pan, 1e-3F);
  }
}

TEST(AudioSpatializationTest, PanGainsKeepTheCentreAndFadeTheFarSide)
{
  struct Case
  {
    float pan, left, right;
  };
  // The near side stays at 1 while the far side falls: 0.5412 is the square root of 2 times cos
  // 67.5 degrees. A pan of 3 gives the same as 1.
  for (const Case c : {Case{0.0F, 1.0F, 1.0F}, Case{1.0F, 0.0F, 1.0F}, Case{-1.0F, 1.0F, 0.0F},
                       Case{0.5F, 0.5412F, 1.0F}, Case{-0.5F, 1.0F, 0.5412F}, Case{3.0F, 0.0F, 1.0F}})
  {
    SCOPED_TRACE(c.pan);
    const StereoGain gains = AudioSpatialization::PanGains(c.pan);
    EXPECT_NEAR(gains.left, c.left, 1e-3F);
    EXPECT_NEAR(gains.right, c.right, 1e-3F);
  }
}
}  // namespace
