#pragma once
// LevelCalculator: the price and the effect of the three upgrades (car speed, boost
// speed, cannon-ball size). Prices grow by 20 % a level from 50 coins; effects grow as
// 1 + log10(level). Single-precision throughout, so the table of costs is exactly
// 50, 60, 72, 86, 103, 124, 149, 179, 214, 257 for levels 1 to 10.

namespace Morvel
{
class LevelCalculator
{
 public:
  static constexpr int UPGRADE_BASE_COST = 50;
  static constexpr float UPGRADE_GROWTH_RATE = 1.2F;

  // _baseCost x _growthRate^(_currLevel - 1), truncated; _baseCost (and an error) for levels below 1.
  static int GetUpgradeCost(int _baseCost, float _growthRate, int _currLevel);
  // log10(_currLevel x _growthRate) + _baseValue; _baseValue (and an error) for levels below 1.
  static float GetUpgradeValue(float _baseValue, float _growthRate, int _currLevel);

  static int GetUpgradeCostLevelBallSize(int _currLevel);
  static int GetUpgradeCostLevelCarSpeed(int _currLevel);
  static int GetUpgradeCostLevelBoostSpeed(int _currLevel);
  static float GetMultiplierBallSize(int _currLevel);
  static float GetMultiplierCarSpeed(int _currLevel);
  static float GetMultiplierBoostSpeed(int _currLevel);
};
}  // namespace Morvel
