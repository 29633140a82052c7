#pragma once
// DateTime: a date-time as the save file counts it: ticks of 100 ns since
// 0001-01-01 00:00:00, with a kind (unspecified, UTC or local). Its 64-bit binary form
// keeps the ticks in bits 0-61 and the kind in bits 62-63, so a UTC instant is stored
// as its ticks plus 2^62 and the never-set date (ticks 0, unspecified) as 0.
//
// "Now" comes from the current engine's clock when there is one (a manual clock in
// tests and headless runs), else from the system clock.

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

class DateTime
{
 public:
  enum class eKind : uint8_t
  {
    Unspecified = 0,
    Utc = 1,
    Local = 2,
  };

  static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
  static constexpr int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
  static constexpr int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
  static constexpr int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;
  // 9999-12-31 23:59:59.9999999
  static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;
  // 1970-01-01 00:00:00
  static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
  static constexpr uint64_t KIND_SHIFT = 62;
  static constexpr uint64_t TICKS_MASK = (uint64_t{1} << KIND_SHIFT) - 1;

  DateTime() = default;
  // Ticks are clamped into 0 ... MAX_TICKS.
  DateTime(int64_t _ticks, eKind _kind);
  static DateTime FromUtc(int _year, int _month, int _day, int _hour = 0, int _minute = 0, int _second = 0);
  static DateTime FromTimePoint(std::chrono::system_clock::time_point _utc);
  static DateTime UtcNow();

  int64_t Ticks() const { return m_ticks; }
  eKind Kind() const { return m_kind; }
  bool IsEmpty() const { return m_ticks == 0 && m_kind == eKind::Unspecified; }

  int64_t ToBinary() const;
  // None when the ticks lie beyond 9999-12-31.
  static std::optional<DateTime> FromBinary(int64_t _binary);

  // Midnight of the same calendar day, same kind.
  DateTime Date() const;
  DateTime AddTicks(int64_t _ticks) const;
  DateTime AddDays(int _days) const { return AddTicks(int64_t{_days} * TICKS_PER_DAY); }
  int Year() const;
  int Month() const;
  int Day() const;

  // "Thursday, January 1, 2026"
  std::string ToLongDateString() const;
  // "2026-01-01T00:00:00Z" (the Z only for UTC)
  std::string ToIsoString() const;
  // "20260101000000", used in file names.
  std::string ToCompactString() const;

  // Ticks between the two dates (kinds are not compared, as in the file).
  friend int64_t operator-(const DateTime& _a, const DateTime& _b) { return _a.m_ticks - _b.m_ticks; }
  friend bool operator==(const DateTime& _a, const DateTime& _b) = default;

 private:
  struct Civil
  {
    int year;
    unsigned month;
    unsigned day;
  };
  Civil ToCivil() const;

  int64_t m_ticks = 0;
  eKind m_kind = eKind::Unspecified;
};
