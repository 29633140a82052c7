/*
 * Turns a layer name, as a level file spells it, into its number by searching a fixed table. The
 * match is exact, case included, and an unknown name gives nullopt, not 0, since 0 is Default.
 */
#include "race/RaceLayers.h"

#include <array>
#include <utility>

namespace Morvel
{
std::optional<int> RaceLayers::FromName(std::string_view _name)
{
  static constexpr std::array<std::pair<std::string_view, int>, 10> NAMES{{
      {"Default", DEFAULT},
      {"IgnoreRaycast", IGNORE_RAYCAST},
      {"UI", UI},
      {"Road", ROAD},
      {"Boundaries", BOUNDARIES},
      {"Obstacles", OBSTACLES},
      {"Cars", CARS},
      {"CannonBalls", CANNON_BALLS},
      {"UI3D", UI_3D},
      {"Triggers", TRIGGERS},
  }};
  for (const auto& [name, layer] : NAMES)
  {
    if (name == _name)
    {
      return layer;
    }
  }
  return std::nullopt;
}
}  // namespace Morvel
