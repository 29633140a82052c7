/*
 * Supplies seconds and UTC either from the system clocks or from a hand-driven counter. The manual
 * date is not stored but computed as the date at second zero plus the elapsed seconds, so Advance
 * moves both together.
 */
#include "platform/runtime/Clock.h"

namespace Platform
{
RealClock::RealClock() : m_origin(std::chrono::steady_clock::now()) {}

double RealClock::MonotonicSeconds() const
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_origin).count();
}

std::chrono::system_clock::time_point RealClock::UtcNow() const { return std::chrono::system_clock::now(); }

ManualClock::ManualClock(std::chrono::system_clock::time_point _utcStart) : m_utcAtZero(_utcStart) {}

std::chrono::system_clock::time_point ManualClock::UtcNow() const
{
  if (m_followSystemCalendar)
  {
    return std::chrono::system_clock::now();
  }
  return m_utcAtZero +
         std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(m_seconds));
}

void ManualClock::Advance(double _seconds)
{
  // Zero and negative steps are ignored, which keeps the seconds from going backwards.
  if (_seconds > 0.0)
  {
    m_seconds += _seconds;
  }
}

void ManualClock::SetUtcNow(std::chrono::system_clock::time_point _utc)
{
  // After 10 elapsed seconds, setting 12:00:00 stores 11:59:50, so UtcNow gives 12:00:00.
  m_utcAtZero =
      _utc - std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(m_seconds));
}

std::chrono::system_clock::time_point ManualClock::DefaultUtcStart()
{
  using namespace std::chrono;
  return sys_days{year{2026} / January / 1};
}
}  // namespace Platform
