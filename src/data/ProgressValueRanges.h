#pragma once
// ProgressValueRanges: the rules of the progress record's stored counts (the level and
// the upgrade levels count from 1, coins are never negative, the chest holds 0 to 3
// keys). The game loads coins and keys as they are stored and raises a level below 1,
// so a save that breaks them still plays; the maintainer's check and import name them.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Morvel
{
class ProgressValueRanges
{
 public:
  // One line per stored value of the progress data object _data that breaks its rule;
  // a missing or mistyped key is left to the typed reads.
  static std::vector<std::string> FindOutOfRange(const nlohmann::ordered_json& _data);
};
}  // namespace Morvel
