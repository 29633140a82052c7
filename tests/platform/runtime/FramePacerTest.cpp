// FramePacer: tells a swap that waits for the display from one that returns at once, by
// the length of the frames between its calls. (No timing is asserted: a frame made to
// last at least a refresh period by sleeping counts as held, a frame of no work as not.)

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/runtime/FramePacer.h"

namespace
{
constexpr int FAST_DISPLAY_HZ = 1000;  // a refresh period of 1 ms keeps the test short

struct PacerCase
{
  const char* name;
  bool vsync;
  bool framesLastARefresh;
  bool swapPaces;
};

class FramePacerWatch : public ::testing::TestWithParam<PacerCase>
{
};

TEST_P(FramePacerWatch, LeavesThePacingToTheSwapOnlyWhenItWaits)
{
  const PacerCase& c = GetParam();
  Platform::FramePacer pacer;
  for (int frame = 0; frame <= Platform::FramePacer::WATCHED_FRAMES; ++frame)
  {
    if (c.framesLastARefresh)
    {
      std::this_thread::sleep_for(std::chrono::microseconds(1100));  // what a waiting swap does
    }
    pacer.Wait(0, c.vsync, FAST_DISPLAY_HZ);  // no target: nothing sleeps in the pacer
  }
  EXPECT_EQ(pacer.SwapPaces(), c.swapPaces);
}

INSTANTIATE_TEST_SUITE_P(Cases, FramePacerWatch,
                         ::testing::Values(PacerCase{"VsyncThatWaits", true, true, true},
                                           PacerCase{"VsyncThatReturnsAtOnce", true, false, false},
                                           PacerCase{"NoVsync", false, true, false}),
                         [](const auto& _info) { return _info.param.name; });

// A frame the renderer did not present had no swap to hold it: the pacer holds it to the
// target itself, and the watch of the swap is left as it was. (Only a lower bound of the
// time is read: a sleep lasts at least as long as asked.)
TEST(FramePacerTest, AFrameThatWasNotPresentedIsPacedByTheClockAndLeavesTheWatchAlone)
{
  Platform::FramePacer pacer;
  for (int frame = 0; frame <= Platform::FramePacer::WATCHED_FRAMES; ++frame)
  {
    std::this_thread::sleep_for(std::chrono::microseconds(1100));
    pacer.Wait(FAST_DISPLAY_HZ, true, FAST_DISPLAY_HZ);
  }
  ASSERT_TRUE(pacer.SwapPaces());
  constexpr int UNPRESENTED = 20;
  const auto begin = std::chrono::steady_clock::now();
  for (int frame = 0; frame < UNPRESENTED; ++frame)
  {
    pacer.Wait(FAST_DISPLAY_HZ, true, FAST_DISPLAY_HZ, false);
  }
  EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(UNPRESENTED - 1));
  EXPECT_TRUE(pacer.SwapPaces()) << "frames of no swap say nothing of the swap";
}
}  // namespace
