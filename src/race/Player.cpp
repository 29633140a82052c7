/*
 * Builds a participant's settings and links the participant to its car. Upgrade levels become
 * multipliers once, in the constructor, so a later upgrade does not alter settings already made.
 * By 1 + log10(level), level 1 gives 1 and level 10 gives 2.
 */
#include "race/Player.h"

#include "data/LevelCalculator.h"
#include "race/cars/PlayerCar.h"

namespace Morvel
{
PlayerSettings::PlayerSettings(std::string _name, eCarModels _carModel, int _cannonBallSizeLevel, int _carSpeedLevel,
                               int _boostSpeedLevel, bool _isVIP)
    : PlayerName(std::move(_name)),
      CarModel(_carModel),
      CannonBallSizeMultiplier(LevelCalculator::GetMultiplierBallSize(_cannonBallSizeLevel)),
      CarSpeedMultiplier(LevelCalculator::GetMultiplierCarSpeed(_carSpeedLevel)),
      BoostSpeedMultiplier(LevelCalculator::GetMultiplierBoostSpeed(_boostSpeedLevel)),
      IsVIP(_isVIP)
{
}

void Player::SetPlayerCar(PlayerCar* _car) { m_playerCar = _car; }
}  // namespace Morvel
