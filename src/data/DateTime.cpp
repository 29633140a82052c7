/*
 * Converts between tick counts, calendar dates, clock time points, the 64-bit binary form and
 * text. The constructor clamps the ticks into 0 to MAX_TICKS, and the bit packing and the weekday
 * and month lookups rely on that range. Calendar work goes through std::chrono, which counts days
 * from 1970, so DAYS_0001_TO_1970 is added on the way in and taken off on the way out.
 */
#include "data/DateTime.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "platform/runtime/Engine.h"

namespace
{
// 621355968000000000 / 864000000000 = 719162 days, with no remainder.
constexpr int64_t DAYS_0001_TO_1970 = DateTime::UNIX_EPOCH_TICKS / DateTime::TICKS_PER_DAY;
}  // namespace

DateTime::DateTime(int64_t _ticks, eKind _kind) : m_ticks(std::clamp<int64_t>(_ticks, 0, MAX_TICKS)), m_kind(_kind) {}

DateTime DateTime::FromUtc(int _year, int _month, int _day, int _hour, int _minute, int _second)
{
  using namespace std::chrono;
  // A day past the end of the month runs on into the next one: 2026-02-30 becomes 2026-03-02. The
  // month itself must be 1 to 12.
  const sys_days days = year{_year} / month{static_cast<unsigned>(_month)} / day{static_cast<unsigned>(_day)};
  const int64_t dayNumber = days.time_since_epoch().count() + DAYS_0001_TO_1970;
  return DateTime(
      dayNumber * TICKS_PER_DAY + _hour * TICKS_PER_HOUR + _minute * TICKS_PER_MINUTE + _second * TICKS_PER_SECOND,
      eKind::Utc);
}

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point _utc)
{
  using TickDuration = std::chrono::duration<int64_t, std::ratio<1, TICKS_PER_SECOND>>;
  // floor rounds towards the past on both sides of 1970, where a plain cast would round towards
  // zero: 150 ns before the epoch is tick -2, not -1.
  const auto sinceEpoch = std::chrono::floor<TickDuration>(_utc.time_since_epoch()).count();
  return DateTime(sinceEpoch + UNIX_EPOCH_TICKS, eKind::Utc);
}

DateTime DateTime::UtcNow()
{
  if (Platform::Engine* engine = Platform::Engine::TryCurrent())
  {
    return FromTimePoint(engine->Clock().UtcNow());
  }
  return FromTimePoint(std::chrono::system_clock::now());
}

int64_t DateTime::ToBinary() const
{
  // MAX_TICKS is below 2^62, so the ticks cannot reach the kind bits. Local is 2, which sets the
  // top bit and makes the stored number negative.
  const uint64_t kindBits = static_cast<uint64_t>(m_kind) << KIND_SHIFT;
  return static_cast<int64_t>(kindBits | static_cast<uint64_t>(m_ticks));
}

std::optional<DateTime> DateTime::FromBinary(int64_t _binary)
{
  const auto bits = static_cast<uint64_t>(_binary);
  const auto ticks = static_cast<int64_t>(bits & TICKS_MASK);
  // The 62-bit mask lets through values above MAX_TICKS. They are refused here because the
  // constructor would quietly clamp them to the last date.
  if (ticks > MAX_TICKS)
  {
    return std::nullopt;
  }
  const uint64_t kind = bits >> KIND_SHIFT;
  // Kinds 2 and 3 both mean local time in the binary form.
  return DateTime(ticks, kind == 0 ? eKind::Unspecified : (kind == 1 ? eKind::Utc : eKind::Local));
}

DateTime DateTime::Date() const { return DateTime(m_ticks - m_ticks % TICKS_PER_DAY, m_kind); }

// The constructor clamps the sum, so stepping back past 0001-01-01 stops at tick 0.
DateTime DateTime::AddTicks(int64_t _ticks) const { return DateTime(m_ticks + _ticks, m_kind); }

DateTime::Civil DateTime::ToCivil() const
{
  using namespace std::chrono;
  const sys_days days{std::chrono::days{m_ticks / TICKS_PER_DAY - DAYS_0001_TO_1970}};
  const year_month_day ymd{days};
  return {static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day())};
}

int DateTime::Year() const { return ToCivil().year; }
int DateTime::Month() const { return static_cast<int>(ToCivil().month); }
int DateTime::Day() const { return static_cast<int>(ToCivil().day); }

std::string DateTime::ToLongDateString() const
{
  static constexpr std::array<const char*, 7> WEEKDAYS = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                          "Friday", "Saturday", "Sunday"};
  static constexpr std::array<const char*, 12> MONTHS = {"January",   "February", "March",    "April",
                                                         "May",       "June",     "July",     "August",
                                                         "September", "October",  "November", "December"};
  const Civil civil = ToCivil();
  // 0001-01-01 was a Monday.
  const auto weekday = static_cast<size_t>((m_ticks / TICKS_PER_DAY) % 7);
  // For 1970-01-01, 719162 % 7 is 3, which is Thursday in a list starting at Monday. Months count
  // from 1, hence the minus one.
  return fmt::format("{}, {} {}, {}", WEEKDAYS[weekday], MONTHS[civil.month - 1], civil.day, civil.year);
}

std::string DateTime::ToIsoString() const
{
  const Civil civil = ToCivil();
  // The remainder is split from the largest unit down: 3723 seconds give 01:02:03. Fractions of a
  // second are dropped.
  const int64_t ofDay = m_ticks % TICKS_PER_DAY;
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}", civil.year, civil.month, civil.day,
                     ofDay / TICKS_PER_HOUR, ofDay % TICKS_PER_HOUR / TICKS_PER_MINUTE,
                     ofDay % TICKS_PER_MINUTE / TICKS_PER_SECOND, m_kind == eKind::Utc ? "Z" : "");
}

std::string DateTime::ToCompactString() const
{
  const Civil civil = ToCivil();
  const int64_t ofDay = m_ticks % TICKS_PER_DAY;
  return fmt::format("{:04}{:02}{:02}{:02}{:02}{:02}", civil.year, civil.month, civil.day, ofDay / TICKS_PER_HOUR,
                     ofDay % TICKS_PER_HOUR / TICKS_PER_MINUTE, ofDay % TICKS_PER_MINUTE / TICKS_PER_SECOND);
}
