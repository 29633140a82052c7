#pragma once
// SO_CarInput3DAIConfiguration: how every computer driver behaves (the asset at
// "cars/ai/aiconfig01"). No defaults: the asset always supplies them.

namespace Morvel
{
struct CarInput3DAIConfiguration
{
  float NewInputTime = 0.0F;
  float LookAhead = 0.0F;                    // length of the boundary look-ahead ray
  float SteerTimePersistance = 0.0F;         // seconds a random steering choice is held
  float AccelerationTimePersistance = 0.0F;  // seconds a random throttle choice is held
};

struct SO_CarInput3DAIConfiguration
{
  CarInput3DAIConfiguration Configuration;
};
}  // namespace Morvel
