#pragma once
// GameStats: the record of one race, filled by the race manager and handed to the
// level-end screens and analytics.

#include <string>

#include "data/eCarModels.h"

namespace Morvel
{
struct GameStats
{
  int Level = 0;
  std::string CannonBallType;
  int Position = 0;  // 0 when not in the top three
  int Score = 0;
  eCarModels CarModel = eCarModels::NONE;
  int NumReachGoal = 0;
  int NumRestartFromGoal = 0;
  bool Win = false;
};
}  // namespace Morvel
