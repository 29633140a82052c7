#pragma once
// CannonLauncher: the cannon at the end of the road. The car that reached the goal last
// sits on its seat; the race manager seats and unseats it and picks, once per level,
// which kind of cannon ball the level fires.

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"

namespace Morvel
{
class PlayerCar;

class CannonLauncher final : public Platform::Component
{
 public:
  Platform::Ref<Platform::Transform> m_carSeat;
  Platform::Ref<Platform::Transform> m_launchPoint;

  Platform::Transform* CarSeat() const { return m_carSeat.Get(); }
  // Picks one sub-category of the cannon-ball pools for the whole level; returns its name.
  std::string SelectRandomCannonBallType();
  const std::string& CannonBallTypeName() const { return m_randomCannonBallTypeName; }
  int CannonBallType() const { return m_randomCannonBallType; }

  void SetDriver(PlayerCar* _driver, float _driverBallSize);
  // Nobody on the seat, nothing to fire, no aim.
  void SwitchOff();
  PlayerCar* CurrentDriver() const { return m_currentDriver.Get(); }
  float CurrentDriverBallSize() const { return m_currentDriverBallSize; }

  void Start() override;

 private:
  Platform::Ref<PlayerCar> m_currentDriver;
  float m_currentDriverBallSize = 1.0F;
  float m_lastHorizontal = 0.0F;
  float m_lastVertical = 0.0F;
  int m_randomCannonBallType = -1;
  std::string m_randomCannonBallTypeName;
};
}  // namespace Morvel
