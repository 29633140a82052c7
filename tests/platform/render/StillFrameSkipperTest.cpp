// The window's backend draws a frame again only when its picture changed, or once the
// picture on screen has been held for a while.

#include <thread>

#include <gtest/gtest.h>

#include "platform/render/StillFrameSkipper.h"

namespace
{
using namespace Platform;

class CountingBackend final : public IRenderBackend
{
 public:
  explicit CountingBackend(int* _submits) : m_submits(_submits) {}
  const char* name() const override { return "counting"; }
  int width() const override { return 4; }
  int height() const override { return 4; }
  void Submit(const RenderFrame& /*_frame*/) override { ++*m_submits; }
  PixelImage Capture() override { return PixelImage(4, 4); }
  RenderStats lastStats() const override { return {}; }

 private:
  int* m_submits;
};

TEST(StillFrameSkipperTest, OnlyAChangedPictureOrALongHoldIsDrawnAgain)
{
  int submits = 0;
  StillFrameSkipper skipper(std::make_unique<CountingBackend>(&submits), nullptr);
  RenderFrame frame;
  frame.width = 4;
  frame.height = 4;
  skipper.Submit(frame);
  skipper.Submit(frame);
  skipper.Submit(frame);
  EXPECT_EQ(submits, 1) << "the first frame is drawn, the still ones after it are not";
  frame.overlayItems.emplace_back();
  skipper.Submit(frame);
  EXPECT_EQ(submits, 2) << "a change is drawn at once";
  std::this_thread::sleep_for(StillFrameSkipper::MAX_HOLD + std::chrono::milliseconds(10));
  skipper.Submit(frame);
  EXPECT_EQ(submits, 3) << "a picture held that long is drawn again";
  EXPECT_EQ(skipper.drawnFrames(), 3U);
  EXPECT_EQ(skipper.skippedFrames(), 2U);
}
}  // namespace
