#pragma once
// eRateLevel: the player's in-game rating of a level, sent to analytics by its name.

#include <array>
#include <cstdint>

namespace Morvel
{
enum class eRateLevel : int32_t
{
  Low = 0,
  Med = 1,
  High = 2,
};

const char* ToString(eRateLevel _value);
constexpr auto AllValues(eRateLevel) { return std::to_array({eRateLevel::Low, eRateLevel::Med, eRateLevel::High}); }
}  // namespace Morvel
