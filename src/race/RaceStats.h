#pragma once
// RaceStats: the record of the current race that the race manager fills in and hands
// to the level-end screens when it ends.

#include <string>

#include "race/eCarModels.h"

namespace Morvel
{
struct RaceStats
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
