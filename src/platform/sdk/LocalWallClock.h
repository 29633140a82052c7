#pragma once
// LocalWallClock: the reading of the local wall clock, as seconds since 1970-01-01 00:00
// of that clock (the form the notification schedule keeps). "Now" is the current engine's
// UTC time (a manual clock in tests and headless runs) seen through the local time zone
// (TZ), so a test that sets both gets the same local time on every machine.

#include <chrono>
#include <cstdint>

namespace Platform
{
class LocalWallClock
{
 public:
  static int64_t NowLocalSeconds();
  static int64_t NowUtcSeconds();
  static int64_t LocalSecondsOf(std::chrono::system_clock::time_point _utc);
};
}  // namespace Platform
