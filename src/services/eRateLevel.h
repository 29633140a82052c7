#pragma once
// eRateLevel: the player's in-game rating of a level, sent to analytics by its name.

#include <cstdint>

#include "platform/runtime/EnumNameTable.h"

namespace Morvel
{
enum class eRateLevel : int32_t
{
  Low = 0,
  Med = 1,
  High = 2,
};

constexpr auto NameTable(eRateLevel)
{
  using enum eRateLevel;
  return Platform::EnumNameTable<eRateLevel>::Of({{Low, "Low"}, {Med, "Med"}, {High, "High"}});
}
inline const char* ToString(eRateLevel _value) { return Platform::EnumName(_value, "Low"); }
}  // namespace Morvel
