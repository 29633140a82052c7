/*
 * Plays back stored readings: each MonotonicSeconds() call uses one up, while UtcNow() only
 * offsets a fixed start date by the last one given, zero before the first.
 */
#include "platform/runtime/ReplayClock.h"

#include <utility>

namespace Platform
{
ReplayClock::ReplayClock(std::vector<double> _readings) : m_readings(std::move(_readings)) {}

double ReplayClock::MonotonicSeconds() const
{
  if (m_next < m_readings.size())
  {
    m_last = m_readings[m_next];
    ++m_next;
  }
  return m_last;
}

std::chrono::system_clock::time_point ReplayClock::UtcNow() const
{
  return ManualClock::DefaultUtcStart() +
         std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(m_last));
}
}  // namespace Platform
