/*
 * Gives computer cars their spawn times by formula and draws their level and start delay at
 * random.
 */
#include "race/logic/EnemySpawnSchedule.h"

#include <algorithm>
#include <cmath>

#include "core/MathHelpers.h"

namespace Morvel
{
float EnemySpawnSchedule::SpawnDelay(int _index)
{
  return static_cast<float>(static_cast<double>(_index) / std::pow(1.2, _index));
}

int EnemySpawnSchedule::DrawUpgradeLevel(int _playerLevel)
{
  // The upper bound is exclusive. At player level 1 the draws 0, 1, 2 become 1, 1, 2.
  return std::max(1, MathHelpers::GetRandomRangeInt(_playerLevel - 1, _playerLevel + 2));
}

float EnemySpawnSchedule::DrawStartDelay(float _maxStartDelay, float _startDelayProb)
{
  // A maximum of 0 or less skips the probability draw too.
  if (_maxStartDelay > 0.0F && MathHelpers::GetRandomProbability(_startDelayProb))
  {
    return _maxStartDelay - MathHelpers::GetRandomRange(0.0F, _maxStartDelay);
  }
  return 0.0F;
}
}  // namespace Morvel
