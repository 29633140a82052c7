#pragma once
// The weather of a sub-level, switched by the weather controller.

#include <string_view>

#include "platform/runtime/EnumNameTable.h"

namespace Morvel
{
enum class eWeather
{
  None = 0,
  RainHeavy = 1,
  SnowHeavy = 2
};

constexpr auto NameTable(eWeather)
{
  using enum eWeather;
  return Platform::EnumNameTable<eWeather>::Of({{None, "None"}, {RainHeavy, "RainHeavy"}, {SnowHeavy, "SnowHeavy"}});
}
inline std::string_view ToString(eWeather _weather) { return Platform::EnumName(_weather, "Unknown"); }
}  // namespace Morvel
