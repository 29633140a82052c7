#pragma once
// The kinds of marker a level scene places for the race manager: where cars start, where
// the cannon and the podium stand, and the road marker past which computer cars are
// knocked out when the player reaches the goal.

#include <optional>
#include <string_view>

namespace Morvel
{
enum class eSpawnPointType
{
  None = 0,
  AICar = 1,
  PlayerCar = 2,
  Cannon = 3,
  Podium = 4,
  MaxDistanceDestroy = 5
};

std::string_view ToString(eSpawnPointType _type);
std::optional<eSpawnPointType> SpawnPointTypeFromName(std::string_view _name);
}  // namespace Morvel
