#pragma once
// Where the runtime reads real time. Play uses the steady system clock; tests and
// headless runs use a manual clock that only moves when told to, so "real seconds"
// are deterministic there. Wall-clock UTC time comes from here too, for the same reason.

#include <chrono>

namespace Platform
{
class IClock
{
 public:
  virtual ~IClock() = default;
  // Seconds since an arbitrary fixed origin; never goes backwards.
  virtual double MonotonicSeconds() const = 0;
  virtual std::chrono::system_clock::time_point UtcNow() const = 0;
};

class RealClock final : public IClock
{
 public:
  RealClock();
  double MonotonicSeconds() const override;
  std::chrono::system_clock::time_point UtcNow() const override;

 private:
  std::chrono::steady_clock::time_point m_origin;
};

class ManualClock final : public IClock
{
 public:
  explicit ManualClock(std::chrono::system_clock::time_point _utcStart = DefaultUtcStart());

  double MonotonicSeconds() const override { return m_seconds; }
  std::chrono::system_clock::time_point UtcNow() const override;

  void Advance(double _seconds);
  void SetUtcNow(std::chrono::system_clock::time_point _utc);
  // The date comes from the system clock while the seconds still step by hand: a
  // headless run that stores dates for later real runs must store true ones.
  void FollowSystemCalendar(bool _follow) { m_followSystemCalendar = _follow; }
  bool FollowsSystemCalendar() const { return m_followSystemCalendar; }

  // 2026-01-01T00:00:00Z: a fixed date so that headless runs do not depend on today.
  static std::chrono::system_clock::time_point DefaultUtcStart();

 private:
  double m_seconds = 0.0;
  std::chrono::system_clock::time_point m_utcAtZero;
  bool m_followSystemCalendar = false;
};
}  // namespace Platform
