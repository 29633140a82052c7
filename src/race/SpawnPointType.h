#pragma once
// The kinds of marker a level scene places for the race manager: where cars start, where
// the cannon and the podium stand, and the road marker past which computer cars are
// knocked out when the player reaches the goal.

#include <string_view>

#include "platform/runtime/EnumNameTable.h"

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

constexpr auto NameTable(eSpawnPointType)
{
  using enum eSpawnPointType;
  return Platform::EnumNameTable<eSpawnPointType>::Of({{None, "None"},
                                                       {AICar, "AICar"},
                                                       {PlayerCar, "PlayerCar"},
                                                       {Cannon, "Cannon"},
                                                       {Podium, "Podium"},
                                                       {MaxDistanceDestroy, "MaxDistanceDestroy"}});
}
inline std::string_view ToString(eSpawnPointType _type) { return Platform::EnumName(_type, "Unknown"); }
}  // namespace Morvel
