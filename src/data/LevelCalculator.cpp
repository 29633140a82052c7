/*
 * Turns an upgrade level into a coin price and an effect multiplier. Price getters go through
 * GetUpgradeCost with one shared base and growth rate, and multiplier getters go through
 * GetUpgradeValue with base and rate 1, so the upgrades share one curve. Nothing is stored between
 * calls. A level of 0 or less is logged and gives back the base value.
 */
#include "data/LevelCalculator.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "core/DebugUtils.h"

namespace Morvel
{
namespace
{
constexpr const char* LOG_CONTEXT = "LevelCalculator";

void ReportBadLevel(int _level) { DebugUtils::LogError(fmt::format("level should be >0 [{0}]", _level), LOG_CONTEXT); }
}  // namespace

int LevelCalculator::GetUpgradeCost(int _baseCost, float _growthRate, int _currLevel)
{
  if (_currLevel <= 0)
  {
    ReportBadLevel(_currLevel);
    return _baseCost;
  }
  // The exponent is the level minus one, so level 1 costs the base itself: level 3 gives 50 x 1.2
  // x 1.2 = 72.
  const float factor = std::pow(_growthRate, static_cast<float>(_currLevel - 1));
  const float cost = factor * static_cast<float>(_baseCost);
  // Past level 97 the cost no longer fits an int: it stays at the largest price
  // instead of wrapping to a negative one that every player could afford.
  if (!(cost < static_cast<float>(std::numeric_limits<int32_t>::max())))
  {
    // The negated test above also catches NaN, as when an infinite factor meets a base of 0; such
    // a price falls back to the base.
    return std::isnan(cost) ? _baseCost : std::numeric_limits<int32_t>::max();
  }
  if (cost < static_cast<float>(std::numeric_limits<int32_t>::min()))
  {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int>(cost);
}

float LevelCalculator::GetUpgradeValue(float _baseValue, float _growthRate, int _currLevel)
{
  if (_currLevel <= 0)
  {
    ReportBadLevel(_currLevel);
    return _baseValue;
  }
  // The growth rate sits inside the logarithm, so it shifts the curve without steepening it. With
  // base and rate 1, level 1 gives 1.0 and level 10 gives 2.0.
  return std::log10(static_cast<float>(_currLevel) * _growthRate) + _baseValue;
}

int LevelCalculator::GetUpgradeCostLevelBallSize(int _currLevel)
{
  return GetUpgradeCost(UPGRADE_BASE_COST, UPGRADE_GROWTH_RATE, _currLevel);
}
int LevelCalculator::GetUpgradeCostLevelCarSpeed(int _currLevel)
{
  return GetUpgradeCost(UPGRADE_BASE_COST, UPGRADE_GROWTH_RATE, _currLevel);
}
int LevelCalculator::GetUpgradeCostLevelBoostSpeed(int _currLevel)
{
  return GetUpgradeCost(UPGRADE_BASE_COST, UPGRADE_GROWTH_RATE, _currLevel);
}
float LevelCalculator::GetMultiplierBallSize(int _currLevel) { return GetUpgradeValue(1.0F, 1.0F, _currLevel); }
float LevelCalculator::GetMultiplierCarSpeed(int _currLevel) { return GetUpgradeValue(1.0F, 1.0F, _currLevel); }
float LevelCalculator::GetMultiplierBoostSpeed(int _currLevel) { return GetUpgradeValue(1.0F, 1.0F, _currLevel); }
}  // namespace Morvel
