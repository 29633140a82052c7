#include "platform/runtime/FramePacer.h"

#include <thread>

namespace Platform
{
std::chrono::nanoseconds FramePacer::FrameLength(int _targetFrameRate)
{
  if (_targetFrameRate <= 0)
  {
    return std::chrono::nanoseconds{0};
  }
  return std::chrono::nanoseconds{1'000'000'000LL / _targetFrameRate};
}

void FramePacer::Wait(int _targetFrameRate)
{
  const auto length = FrameLength(_targetFrameRate);
  const auto now = std::chrono::steady_clock::now();
  if (length.count() == 0)
  {
    m_nextFrame = now;
    return;
  }
  // After a long stall, start counting again instead of rushing to catch up.
  if (m_nextFrame + length < now)
  {
    m_nextFrame = now;
  }
  m_nextFrame += length;
  std::this_thread::sleep_until(m_nextFrame);
}
}  // namespace Platform
