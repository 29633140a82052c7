#pragma once
// CarInput3D_Autopilot: drives the player's car in simulations and tests: full throttle,
// steering back to the road's centre line found by projecting the car onto the road.

#include "race/drivers/CarInput3D.h"
#include "race/logic/AutopilotSteering.h"

namespace Morvel
{
class PlayerCar;

class CarInput3D_Autopilot final : public CarInput3D
{
 public:
  AutopilotTuning Tuning;

  void SetCar(PlayerCar* _car) { m_car = _car; }
  void SetMemory(bool /*_memory*/) override {}
  bool IsPressed() override { return true; }
  float GetMovementHorizontal() override;
  float GetMovementVertical() override { return 1.0F; }

 private:
  Platform::Ref<PlayerCar> m_car;
  AutopilotTrack m_track;  // where the car was found on the road last frame
};
}  // namespace Morvel
