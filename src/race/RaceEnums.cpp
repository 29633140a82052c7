// Names of the race's small enumerations, as levels and logs spell them.

#include <array>
#include <utility>

#include "race/SpawnPointType.h"
#include "race/Weather.h"

namespace Morvel
{
namespace
{
// One table serves both directions, so a name written by ToString reads back as the same value. A
// new enumerator needs a row here and a larger array size.
constexpr std::array<std::pair<eSpawnPointType, std::string_view>, 6> SPAWN_POINT_NAMES{{
    {eSpawnPointType::None, "None"},
    {eSpawnPointType::AICar, "AICar"},
    {eSpawnPointType::PlayerCar, "PlayerCar"},
    {eSpawnPointType::Cannon, "Cannon"},
    {eSpawnPointType::Podium, "Podium"},
    {eSpawnPointType::MaxDistanceDestroy, "MaxDistanceDestroy"},
}};

constexpr std::array<std::pair<eWeather, std::string_view>, 3> WEATHER_NAMES{{
    {eWeather::None, "None"},
    {eWeather::RainHeavy, "RainHeavy"},
    {eWeather::SnowHeavy, "SnowHeavy"},
}};

// Returns the first row that matches. The views point at string literals, so callers may keep
// them. A value without a row gives "Unknown".
template <class E, size_t N>
std::string_view NameOf(const std::array<std::pair<E, std::string_view>, N>& _table, E _value)
{
  for (const auto& [value, name] : _table)
  {
    if (value == _value)
    {
      return name;
    }
  }
  return "Unknown";
}

// The match is exact, upper and lower case included: "rainheavy" gives nullopt. So does "Unknown",
// which has no row in either table, whereas "None" is a real value.
template <class E, size_t N>
std::optional<E> ValueOf(const std::array<std::pair<E, std::string_view>, N>& _table, std::string_view _name)
{
  for (const auto& [value, name] : _table)
  {
    if (name == _name)
    {
      return value;
    }
  }
  return std::nullopt;
}
}  // namespace

std::string_view ToString(eSpawnPointType _type) { return NameOf(SPAWN_POINT_NAMES, _type); }
std::optional<eSpawnPointType> SpawnPointTypeFromName(std::string_view _name)
{
  return ValueOf(SPAWN_POINT_NAMES, _name);
}
std::string_view ToString(eWeather _weather) { return NameOf(WEATHER_NAMES, _weather); }
std::optional<eWeather> WeatherFromName(std::string_view _name) { return ValueOf(WEATHER_NAMES, _name); }
}  // namespace Morvel
