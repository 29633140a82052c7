/*
 * Paces a replay by comparing the real time since an anchor, multiplied by the speed, with the
 * recorded time since the same anchor. Each turn of Run either plays one frame or reads the
 * window's events and sleeps briefly, then handles the keys and refreshes the title. The keys
 * change only when frames run, not what is in them.
 */
#include "game/replay/ReplayViewer.h"

#include <algorithm>
#include <thread>

#include <fmt/format.h>

#include "platform/runtime/Engine.h"
#include "platform/runtime/ReplayClock.h"
#include "platform/runtime/Window.h"

namespace Morvel
{
namespace
{
// How long the viewer waits between looks at its keys while nothing is due.
constexpr std::chrono::milliseconds IDLE_WAIT{5};
}  // namespace

ReplayViewer::ReplayViewer(Platform::Engine& _engine, Platform::Window& _window, const Platform::ReplayClock& _clock,
                           double _origin)
    : m_engine(_engine), m_window(_window), m_clock(_clock), m_origin(_origin)
{
  m_window.SetSpectator(&m_controls);
  Reanchor();
}

// The window was given a pointer to m_controls, so it is taken back before that member is
// destroyed.
ReplayViewer::~ReplayViewer() { m_window.SetSpectator(nullptr); }

double ReplayViewer::RecordedSeconds() const { return m_clock.LastReading() - m_origin; }

double ReplayViewer::NextFrameSeconds() const { return m_clock.NextReading() - m_origin; }

void ReplayViewer::Reanchor()
{
  m_anchorWall = Clock::now();
  m_anchorRecorded = RecordedSeconds();
}

void ReplayViewer::SetSpeed(double _speed)
{
  m_speed = std::clamp(_speed, SLOWEST, FASTEST);
  // Without a new anchor the new speed would also apply to the time already played, and the replay
  // would rush ahead or stall.
  Reanchor();
}

bool ReplayViewer::NextFrameDue() const
{
  const double wall = std::chrono::duration<double>(Clock::now() - m_anchorWall).count();
  // At speed 0.5 a frame recorded 0.02 s after the anchor is due once 0.04 s have passed, as 0.04
  // * 0.5 = 0.02.
  return wall * m_speed >= NextFrameSeconds() - m_anchorRecorded;
}

void ReplayViewer::ReadControls()
{
  m_controls.OnFrameStart();
  using Platform::KeyCode;
  if (m_controls.GetKeyDown(KeyCode::Escape))
  {
    m_engine.Quit();
  }
  if (m_controls.GetKeyDown(KeyCode::Space) || m_controls.GetKeyDown(KeyCode::P))
  {
    m_paused = !m_paused;
    Reanchor();
  }
  if (m_controls.GetKeyDown(KeyCode::RightArrow) || m_controls.GetKeyDown(KeyCode::Period))
  {
    m_paused = true;
    m_stepOnce = true;
  }
  if (m_controls.GetKeyDown(KeyCode::DownArrow))
  {
    SetSpeed(m_speed / 2.0);
  }
  if (m_controls.GetKeyDown(KeyCode::UpArrow))
  {
    SetSpeed(m_speed * 2.0);
  }
}

void ReplayViewer::UpdateTitle()
{
  // One less for the origin; before any reading this is -1, which the title shows as 0.
  const auto frame = static_cast<int64_t>(m_clock.ReadingsTaken()) - 1;
  const int64_t frames = static_cast<int64_t>(m_clock.ReadingCount()) - 1;
  const std::string state = m_clock.Exhausted() ? "ended" : (m_paused ? "paused" : fmt::format("x{:g}", m_speed));
  std::string title = fmt::format("Cannonhill - replay {:.1f} s, frame {} of {}, {}", RecordedSeconds(),
                                  std::max<int64_t>(frame, 0), frames, state);
  if (title != m_title)
  {
    m_title = std::move(title);
    m_window.SetTitle(m_title);
  }
}

void ReplayViewer::Run(std::optional<int64_t> _frameLimit)
{
  int64_t played = 0;
  while (!m_engine.QuitRequested() && (!_frameLimit || played < *_frameLimit))
  {
    // A requested step ignores both the pause and the due time, but nothing plays past the last
    // reading.
    const bool canPlay = !m_clock.Exhausted() && (m_stepOnce || (!m_paused && NextFrameDue()));
    if (canPlay)
    {
      m_stepOnce = false;
      m_engine.RunFrame();
      ++played;
      if (m_paused)
      {
        Reanchor();
      }
    }
    else
    {
      // No frame runs: the window's events are still read, for the viewer's keys.
      m_window.OnFrameStart();
      std::this_thread::sleep_for(IDLE_WAIT);
    }
    ReadControls();
    UpdateTitle();
  }
}
}  // namespace Morvel
