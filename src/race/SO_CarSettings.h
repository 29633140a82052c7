#pragma once
// SO_CarSettings: the driving physics of one car model (a configuration asset shared by
// every car of that model).

namespace Morvel
{
struct CarSettingsConfiguration
{
  float AccelerationPower = 80.0F;  // forward acceleration at full throttle
  float SteeringPower = 2.0F;       // sideways acceleration at full steer
  float MaxDriveAngle = 30.0F;      // largest body yaw while drifting, degrees
  float WheelSteerAngle = 20.0F;    // largest front-wheel angle, degrees
  float Mass = 300.0F;
  float Drag = 2.0F;
  float ColliderSize = 1.0F;  // sphere radius
  float FlightDecelerationFactor = 0.0F;
};

struct SO_CarSettings
{
  CarSettingsConfiguration Configuration;
};
}  // namespace Morvel
