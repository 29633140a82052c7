#pragma once
// CarInput3D_Autopilot: drives the player's car in simulations and tests: full throttle,
// steering to a lane of the road found by projecting the car onto it, planned through
// the pendulums, poles and spinners ahead and around the cannon balls coming down the
// road.

#include <vector>

#include "race/drivers/AutopilotHazards.h"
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
  // Full throttle, unless a bend needs all the steering to hold the lane.
  bool IsPressed() override { return m_throttle; }
  float GetMovementHorizontal() override;
  float GetMovementVertical() override { return 1.0F; }
  // The lane chosen in the last steering decision (metres right of the centre line).
  float Lane() const { return m_lane; }

 private:
  Platform::Ref<PlayerCar> m_car;
  // Read from the level the first time the car steers.
  AutopilotHazards m_hazards;
  std::vector<AutopilotHazard> m_seen;  // this frame's hazards (its storage kept)
  float m_lane = 0.0F;
  bool m_throttle = true;
  // Where the car was found on the road last (metres down it), once it has been.
  bool m_found = false;
  float m_foundAt = 0.0F;
};
}  // namespace Morvel
