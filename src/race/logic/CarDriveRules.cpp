/*
 * Computes a car's drive pushes as pure functions of tuning and input: they keep no state, so the
 * caller must hold the last push and hand it back to AirPush.
 */
#include "race/logic/CarDriveRules.h"

namespace Morvel
{
float CarDriveRules::ForwardAcceleration(const CarDriveTuning& _tuning, float _inputAcceleration, bool _onSpeeder)
{
  float speed = _inputAcceleration * _tuning.AccelerationPower;
  // The upgrades compound: with default tuning and throttle 1, 1 becomes 1.1, and a speeder then
  // raises that to 1.32.
  speed += speed * _tuning.CarSpeedPercentageToMultiply * _tuning.CarSpeedMultiplier;
  if (_onSpeeder)
  {
    speed += speed * _tuning.BoostSpeedPercentageToMultiply * _tuning.BoostSpeedMultiplier;
  }
  return speed;
}

float CarDriveRules::SidewaysAcceleration(const CarDriveTuning& _tuning, float _inputSteer)
{
  return _inputSteer * _tuning.SteeringPower;
}

Platform::Vector3 CarDriveRules::AirPush(const Platform::Vector3& _lastPush, float _flightDecelerationFactor)
{
  Platform::Vector3 push = _lastPush;
  push.y = 0.0F;
  // A factor of 0 keeps the push; 1 halves it on every call.
  return push / (1.0F + _flightDecelerationFactor);
}
}  // namespace Morvel
