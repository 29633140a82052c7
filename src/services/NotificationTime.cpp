/*
 * Converts between local seconds and DateTime ticks, and does the hour arithmetic that moves a
 * reminder into waking hours; the seconds are local already, so no time zone offset is applied
 * here.
 */
#include "services/NotificationTime.h"

#include <fmt/format.h>

#include "platform/sdk/LocalWallClock.h"

namespace Morvel
{
DateTime NotificationTime::LocalNow() { return FromLocalSeconds(Platform::LocalWallClock::NowLocalSeconds()); }

DateTime NotificationTime::FromLocalSeconds(int64_t _seconds)
{
  return DateTime(DateTime::UNIX_EPOCH_TICKS + _seconds * DateTime::TICKS_PER_SECOND, DateTime::eKind::Local);
}

int64_t NotificationTime::ToLocalSeconds(const DateTime& _local)
{
  return (_local.Ticks() - DateTime::UNIX_EPOCH_TICKS) / DateTime::TICKS_PER_SECOND;
}

int NotificationTime::Hour(const DateTime& _time)
{
  return static_cast<int>(_time.Ticks() % DateTime::TICKS_PER_DAY / DateTime::TICKS_PER_HOUR);
}

DateTime NotificationTime::Sanitise(const DateTime& _time, int _dayHourMin, int _dayHourMax)
{
  const int hour = Hour(_time);
  if (hour < _dayHourMin)
  {
    return _time.AddTicks(int64_t{_dayHourMin - hour} * DateTime::TICKS_PER_HOUR);
  }
  if (hour >= _dayHourMax)
  {
    // 24 - hour reaches the next day and _dayHourMin is added on top: with a minimum of 9, 22:30
    // moves 11 hours to 09:30.
    return _time.AddTicks(int64_t{24 - hour + _dayHourMin} * DateTime::TICKS_PER_HOUR);
  }
  return _time;
}

std::string NotificationTime::Format12(const DateTime& _time)
{
  const int64_t ofDay = _time.Ticks() % DateTime::TICKS_PER_DAY;
  // 13 becomes 1, while 0 and 12 both become 0, which is printed as 12.
  const int hour = Hour(_time) % 12;
  return fmt::format("{:04}/{:02}/{:02} {:02}:{:02}:{:02}", _time.Year(), _time.Month(), _time.Day(),
                     hour == 0 ? 12 : hour, ofDay % DateTime::TICKS_PER_HOUR / DateTime::TICKS_PER_MINUTE,
                     ofDay % DateTime::TICKS_PER_MINUTE / DateTime::TICKS_PER_SECOND);
}
}  // namespace Morvel
