/*
 * Checks the stored numbers of a progress section against a table of inclusive ranges and returns
 * one readable line per violation. It only reports and changes no value. An empty result means no
 * integer in the table was out of range, not that all keys were present.
 */
#include "data/ProgressValueRanges.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "data/DSGameProgress.h"

namespace Morvel
{
namespace
{
// A stored value outside the range the game keeps it in.
struct StoredRange
{
  const char* key;
  int64_t min;
  int64_t max;
  const char* meaning;
};
}  // namespace

std::vector<std::string> ProgressValueRanges::FindOutOfRange(const nlohmann::ordered_json& _data)
{
  constexpr int64_t INT_MAX_32 = std::numeric_limits<int32_t>::max();
  static constexpr StoredRange RANGES[] = {
      {DSGameProgress::JK_Level, 1, INT_MAX_32, "the level counts from 1"},
      {DSGameProgress::JK_Coins, 0, INT_MAX_32, "coins are never negative"},
      {DSGameProgress::JK_Keys, 0, DSGameProgress::MAX_KEYS, "the chest holds 0 to 3 keys"},
      {DSGameProgress::JK_LevelCannonBallSize, 1, INT_MAX_32, "upgrade levels count from 1"},
      {DSGameProgress::JK_LevelCarSpeed, 1, INT_MAX_32, "upgrade levels count from 1"},
      {DSGameProgress::JK_LevelBoostSpeed, 1, INT_MAX_32, "upgrade levels count from 1"},
  };
  std::vector<std::string> problems;
  if (!_data.is_object())
  {
    // Without an object there are no keys to look up, so nothing is reported.
    return problems;
  }
  for (const StoredRange& range : RANGES)
  {
    const auto member = _data.find(range.key);
    if (member == _data.end() || !member->is_number_integer())
    {
      continue;  // a missing or mistyped key is the typed read's to report
    }
    // The JSON parser stores non-negative integers as unsigned. Comparing those as unsigned keeps
    // a number above the signed 64-bit limit from turning negative. Raising the minimum to 0 stops
    // a negative bound from becoming huge in the cast. A level of 0 fails 0 >= 1, and coins of -5
    // fail in the signed branch.
    const bool inRange = member->is_number_unsigned()
                             ? member->get<uint64_t>() >= static_cast<uint64_t>(std::max<int64_t>(range.min, 0)) &&
                                   member->get<uint64_t>() <= static_cast<uint64_t>(range.max)
                             : member->get<int64_t>() >= range.min && member->get<int64_t>() <= range.max;
    if (!inRange)
    {
      problems.push_back(fmt::format("'{}' is {}, outside {} to {} ({})", range.key, Datastore::JsonText(*member),
                                     range.min, range.max, range.meaning));
    }
  }
  return problems;
}
}  // namespace Morvel
