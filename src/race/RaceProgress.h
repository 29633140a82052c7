#pragma once
// RaceProgress: what the race reads from and writes to the player's progress record (the
// name, the selected car, the three upgrade levels, the level, the key, the coins, the
// impact-effects option) and where it hands the race record. Without a save owner (a
// level played on its own) the race reads a new player's values and credits nothing.

#include <string>

#include "data/GameStats.h"
#include "data/eCarModels.h"

namespace Morvel
{
class DSGameProgress;

class RaceProgress
{
 public:
  struct Upgrades
  {
    int CannonBallSize = 1;
    int CarSpeed = 1;
    int BoostSpeed = 1;
  };

  // The record, or none without a save owner.
  static DSGameProgress* Progress();
  static std::string PlayerName();
  static eCarModels SelectedCarModel();
  static Upgrades UpgradeLevels();
  static int Level();
  static bool ImpactEffects();
  static void AddKey();
  static void CollectCoins(int _coins, const std::string& _source);
  static void SetLatestStats(const GameStats& _stats);
};
}  // namespace Morvel
