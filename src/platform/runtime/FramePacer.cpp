#include "platform/runtime/FramePacer.h"

#include <thread>

namespace Platform
{
namespace
{
constexpr int ASSUMED_REFRESH_HZ = 60;
// A frame held by the swap lasts a refresh period; one that takes less than this share
// of it was not held.
constexpr double HELD_SHARE = 0.75;
// The share of the watched frames that must have been held for the swap to count as pacing.
constexpr int HELD_NEEDED = FramePacer::WATCHED_FRAMES * 9 / 10;
}  // namespace

std::chrono::nanoseconds FramePacer::FrameLength(int _targetFrameRate)
{
  if (_targetFrameRate <= 0)
  {
    return std::chrono::nanoseconds{0};
  }
  return std::chrono::nanoseconds{1'000'000'000LL / _targetFrameRate};
}

void FramePacer::Watch(std::chrono::nanoseconds _work, bool _vsync, int _refreshHz)
{
  const int refresh = _refreshHz > 0 ? _refreshHz : ASSUMED_REFRESH_HZ;
  const auto period = std::chrono::duration<double>(1.0 / refresh);
  const bool held = _vsync && std::chrono::duration<double>(_work) >= period * HELD_SHARE;
  const size_t slot = static_cast<size_t>(m_watched % WATCHED_FRAMES);
  if (m_watched >= WATCHED_FRAMES && m_held[slot])
  {
    --m_heldCount;
  }
  m_held[slot] = held;
  m_heldCount += held ? 1 : 0;
  ++m_watched;
  m_swapPaced = m_watched >= WATCHED_FRAMES && m_heldCount >= HELD_NEEDED;
}

void FramePacer::Wait(int _targetFrameRate, bool _vsync, int _refreshHz, bool _presented)
{
  const auto now = std::chrono::steady_clock::now();
  if (m_lastReturn != std::chrono::steady_clock::time_point{} && _presented)
  {
    Watch(now - m_lastReturn, _vsync, _refreshHz);
  }
  const auto length = FrameLength(_targetFrameRate);
  const int refresh = _refreshHz > 0 ? _refreshHz : ASSUMED_REFRESH_HZ;
  if (length.count() == 0 || (_presented && m_swapPaced && _targetFrameRate >= refresh))
  {
    m_nextFrame = now;
    m_lastReturn = std::chrono::steady_clock::now();
    return;
  }
  // After a long stall, start counting again instead of rushing to catch up.
  if (m_nextFrame + length < now)
  {
    m_nextFrame = now;
  }
  m_nextFrame += length;
  std::this_thread::sleep_until(m_nextFrame);
  m_lastReturn = std::chrono::steady_clock::now();
}
}  // namespace Platform
