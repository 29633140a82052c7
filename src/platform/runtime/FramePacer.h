#pragma once
// FramePacer: holds the windowed game loop to Application::targetFrameRate(). A target of
// -1 (or 0) means no limit.
//
// With vsync asked for, the swap may pace the frames already (a real display) or return
// at once (a virtual display, a driver that ignores the swap interval), which would let
// the loop run as fast as it can. So the pacer watches how long the frames take between
// its calls: while nearly all of the last frames took about a refresh period or more,
// the swap is waiting for the display, and at a target no lower than the refresh rate
// the pacer leaves the pacing to it; otherwise it sleeps until the next frame is due.
// A frame the renderer did not present (nothing on screen changed) had no swap to wait
// for: it is paced by the clock and left out of the watch.

#include <array>
#include <chrono>
#include <cstdint>

namespace Platform
{
class FramePacer
{
 public:
  static constexpr int WATCHED_FRAMES = 60;

  // Call once a frame, after the frame was shown. _refreshHz: the display's rate, 0 when
  // unknown (60 is assumed). _presented: whether the frame was swapped to the screen.
  void Wait(int _targetFrameRate, bool _vsync = false, int _refreshHz = 0, bool _presented = true);
  // How long a frame at this rate lasts; zero without a target.
  static std::chrono::nanoseconds FrameLength(int _targetFrameRate);
  // Whether the last frames were held by the swap (see above).
  bool SwapPaces() const { return m_swapPaced; }

 private:
  void Watch(std::chrono::nanoseconds _work, bool _vsync, int _refreshHz);

  std::chrono::steady_clock::time_point m_nextFrame{};
  std::chrono::steady_clock::time_point m_lastReturn{};
  std::array<bool, WATCHED_FRAMES> m_held{};  // per watched frame: as long as a refresh or longer
  int m_watched = 0;
  int m_heldCount = 0;
  bool m_swapPaced = false;
};
}  // namespace Platform
