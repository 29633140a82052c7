#pragma once
// TimeHelpers: the current UTC time (from the engine's clock, so headless runs are
// repeatable) and the race timer's "mm:ss" text.

#include <chrono>
#include <string>

class TimeHelpers
{
 public:
  static std::chrono::system_clock::time_point GetTimestampUTC();
  // Whole minutes and whole seconds: 75.4 -> "01:15", 605 -> "10:05". Negative or
  // non-finite input reads as "00:00".
  static std::string GetSecondsAsString(float _sec);
};
