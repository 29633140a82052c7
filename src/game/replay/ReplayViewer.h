#pragma once
// ReplayViewer: plays a replay in the window at the pace it was recorded, with the
// viewer's own controls: Space or P pauses and resumes, the right arrow or the full stop
// steps one frame (and pauses), the down arrow halves the speed and the up arrow doubles
// it (1/8 to 4 times), Escape closes the replay. The window's title says where the replay
// stands.
//
// The replay's frames are the recorded ones whatever the viewer does: pausing only
// holds the next frame back, slow motion spaces the frames out, and the frames' own
// lengths come from the replay's clock. The viewer's keys never reach the game (the
// window is a spectator's, see Window::SetSpectator), so nothing the viewer presses can
// change the race. Once every frame is played the last one stays on screen until the
// window is closed.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/InputSystem.h"

namespace Platform
{
class Engine;
class ReplayClock;
class Window;
}  // namespace Platform

namespace Morvel
{
class ReplayViewer
{
 public:
  static constexpr double SLOWEST = 0.125;
  static constexpr double FASTEST = 4.0;

  ReplayViewer(Platform::Engine& _engine, Platform::Window& _window, const Platform::ReplayClock& _clock,
               double _origin);
  ~ReplayViewer();
  ReplayViewer(const ReplayViewer&) = delete;
  ReplayViewer& operator=(const ReplayViewer&) = delete;

  // Plays until the window closes (or _frameLimit frames have run).
  void Run(std::optional<int64_t> _frameLimit);

 private:
  using Clock = std::chrono::steady_clock;

  void ReadControls();
  void SetSpeed(double _speed);
  void Reanchor();
  // Whether the next recorded frame is due on the viewer's clock.
  bool NextFrameDue() const;
  double RecordedSeconds() const;
  double NextFrameSeconds() const;
  void UpdateTitle();

  Platform::Engine& m_engine;
  Platform::Window& m_window;
  const Platform::ReplayClock& m_clock;
  double m_origin;
  Platform::InputSystem m_controls;
  bool m_paused = false;
  bool m_stepOnce = false;
  double m_speed = 1.0;
  Clock::time_point m_anchorWall;
  double m_anchorRecorded = 0.0;
  std::string m_title;
};
}  // namespace Morvel
