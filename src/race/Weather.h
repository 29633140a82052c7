#pragma once
// The weather of a sub-level, switched by the weather controller.

#include <optional>
#include <string_view>

namespace Morvel
{
enum class eWeather
{
  None = 0,
  RainHeavy = 1,
  SnowHeavy = 2
};

std::string_view ToString(eWeather _weather);
std::optional<eWeather> WeatherFromName(std::string_view _name);
}  // namespace Morvel
