#pragma once
// CarDriveRules: the two pushes that drive a car. Forward, the throttle times the car's
// acceleration power, raised by the car-speed upgrade and, on a speeder strip, by the
// boost upgrade on top. Sideways, the steer times the steering power along the world's
// X axis. In the air the last forward push loses its vertical part and decays each step.

#include "platform/runtime/MathTypes.h"

namespace Morvel
{
struct CarDriveTuning
{
  float AccelerationPower = 1.0F;
  float SteeringPower = 1.0F;
  float CarSpeedPercentageToMultiply = 0.1F;
  float BoostSpeedPercentageToMultiply = 0.2F;
  float CarSpeedMultiplier = 1.0F;
  float BoostSpeedMultiplier = 1.0F;
};

class CarDriveRules
{
 public:
  // The forward acceleration of this frame for a throttle of 0 or 1.
  static float ForwardAcceleration(const CarDriveTuning& _tuning, float _inputAcceleration, bool _onSpeeder);
  static float SidewaysAcceleration(const CarDriveTuning& _tuning, float _inputSteer);
  // The drive push of a step in the air, from the one before it.
  static Platform::Vector3 AirPush(const Platform::Vector3& _lastPush, float _flightDecelerationFactor);
};
}  // namespace Morvel
