#pragma once
// ReplayClock: a clock that gives back, one reading at a time, the readings a recorded run
// took of its own clock. An engine that reads real time once a frame
// (Engine::SetRealtimePerFrame) reads its clock once when it is made and once at each
// frame's start, so the first reading is the engine's origin and each later one a frame's:
// played through this clock, the engine sees the very frame lengths and real times of the
// recorded run, bit for bit. Past the last reading the clock stands still.
//
// Dates come from the fixed start date of the manual clock, moved by the readings: a
// replay stores nothing for later runs.

#include <cstddef>
#include <vector>

#include "platform/runtime/Clock.h"

namespace Platform
{
class ReplayClock final : public IClock
{
 public:
  explicit ReplayClock(std::vector<double> _readings);

  double MonotonicSeconds() const override;
  std::chrono::system_clock::time_point UtcNow() const override;

  // Readings given back so far, and whether none is left.
  size_t ReadingsTaken() const { return m_next; }
  bool Exhausted() const { return m_next >= m_readings.size(); }
  size_t ReadingCount() const { return m_readings.size(); }
  // The reading the next read will give (the last one when none is left), and the last
  // one given.
  double NextReading() const { return Exhausted() ? m_last : m_readings[m_next]; }
  double LastReading() const { return m_last; }

 private:
  std::vector<double> m_readings;
  mutable size_t m_next = 0;
  mutable double m_last = 0.0;
};
}  // namespace Platform
