#pragma once
// NotificationTime: the local wall-clock times of the reminders. A local date-time is a
// DateTime of kind Local; "now" is the engine's UTC time seen through the local time zone.

#include <cstdint>
#include <string>

#include "data/DateTime.h"

namespace Morvel
{
class NotificationTime
{
 public:
  static DateTime LocalNow();
  static DateTime FromLocalSeconds(int64_t _seconds);
  static int64_t ToLocalSeconds(const DateTime& _local);
  static int Hour(const DateTime& _time);
  // Keeps a date inside waking hours [_dayHourMin, _dayHourMax): before, it moves to
  // _dayHourMin of the same day; at or after the end, to _dayHourMin of the next day.
  // It moves by whole hours, so minutes and seconds stay.
  static DateTime Sanitise(const DateTime& _time, int _dayHourMin, int _dayHourMax);
  // "yyyy/MM/dd hh:mm:ss" with 12-hour hours.
  static std::string Format12(const DateTime& _time);
};
}  // namespace Morvel
