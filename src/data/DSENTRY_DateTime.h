#pragma once
// DSENTRY_DateTime: a date-time entry of a datastore, stored as a Long key in the
// 64-bit binary form (ticks plus the kind bits; a UTC instant is ticks + 2^62). An
// entry never set is the empty date and is stored as 0.

#include <cstdint>

#include "data/DataStoreKeyType.h"
#include "data/DateTime.h"

namespace Morvel
{
struct DSENTRY_DateTime
{
  static constexpr eDataStoreKeyType DataStoreKeyType = eDataStoreKeyType::Long;

  DateTime Timestamp;

  DSENTRY_DateTime() = default;
  explicit DSENTRY_DateTime(DateTime _timestamp) : Timestamp(_timestamp) {}

  int64_t Serialize() const { return Timestamp.ToBinary(); }
  // A value beyond the calendar's end leaves the empty date: the entry is still usable.
  bool Deserialize(int64_t _binary)
  {
    Timestamp = DateTime::FromBinary(_binary).value_or(DateTime());
    return true;
  }
};
}  // namespace Morvel
