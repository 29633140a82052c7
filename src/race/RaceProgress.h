#pragma once
// RaceProgress: what the race reads from and writes to the player's progress record:
// the name, the selected car, the three upgrade levels, the level, and the key, coins
// and race record it hands back.

#include <string>

#include "race/RaceStats.h"
#include "race/eCarModels.h"

namespace Morvel
{
class RaceProgress
{
 public:
  struct Upgrades
  {
    int CannonBallSize = 1;
    int CarSpeed = 1;
    int BoostSpeed = 1;
  };

  static std::string PlayerName();
  static eCarModels SelectedCarModel();
  static Upgrades UpgradeLevels();
  static int Level();
  static void AddKey();
  static void SetLatestStats(const RaceStats& _stats);
};
}  // namespace Morvel
