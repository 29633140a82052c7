#pragma once
// FramePacer: holds the windowed game loop to Application::targetFrameRate() when the
// display's vsync does not already pace it. A target of -1 (or 0) means no limit.

#include <chrono>

namespace Platform
{
class FramePacer
{
 public:
  // Sleeps until the next frame is due; returns at once without a target.
  void Wait(int _targetFrameRate);
  // How long a frame at this rate lasts; zero without a target.
  static std::chrono::nanoseconds FrameLength(int _targetFrameRate);

 private:
  std::chrono::steady_clock::time_point m_nextFrame{};
};
}  // namespace Platform
