#pragma once
// Player and PlayerSettings: one participant of a race, owned by the race manager. The
// settings are copied into the participant when it is made, so a later change of the
// player's name or car does not reach a running race unless the manager copies it in.

#include <string>

#include "data/eCarModels.h"
#include "platform/runtime/Ref.h"

namespace Morvel
{
class PlayerCar;

class PlayerSettings
{
 public:
  std::string PlayerName = "UNKNOWN";
  eCarModels CarModel = eCarModels::NONE;
  float CannonBallSizeMultiplier = 1.0F;
  float CarSpeedMultiplier = 1.0F;
  float BoostSpeedMultiplier = 1.0F;
  bool IsVIP = false;

  PlayerSettings() = default;
  // Multipliers are the upgrade values of the given levels (1 + log10(level)).
  PlayerSettings(std::string _name, eCarModels _carModel, int _cannonBallSizeLevel, int _carSpeedLevel,
                 int _boostSpeedLevel, bool _isVIP);
};

class Player
{
 public:
  Player(bool _isUserControlled, const PlayerSettings& _settings)
      : IsUserControlled(_isUserControlled), Settings(_settings)
  {
  }

  bool IsUserControlled = false;
  PlayerSettings Settings;

  PlayerCar* GetPlayerCar() const { return m_playerCar.Get(); }
  void SetPlayerCar(PlayerCar* _car);

 private:
  Platform::Ref<PlayerCar> m_playerCar;
};
}  // namespace Morvel
