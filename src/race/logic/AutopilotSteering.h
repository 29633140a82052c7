#pragma once
// AutopilotSteering: the steering rule of the autopilot that drives the player's car in
// simulations and tests. It aims at the road's centre line a little ahead of the car
// (found by projecting the car onto the road) and damps its own sideways speed, so the
// car settles on the line instead of swinging across it. Steering pushes along world X,
// so the rule works on X offsets.

#include "platform/runtime/MathTypes.h"
#include "platform/spline/Spline.h"

namespace Morvel
{
struct AutopilotTuning
{
  float LookAheadMetres = 12.0F;
  float Gain = 0.5F;      // steer per metre of offset from the line
  float Damping = 0.35F;  // steer per m/s of sideways speed
  // The projection searches this far either side of where the car was last found (a car
  // moves well under a metre a frame); see Spline::ProjectNear.
  float SearchWindowMetres = 40.0F;
};

// Where the autopilot last found its car on the road, kept by the driver between frames.
struct AutopilotTrack
{
  bool known = false;
  float distance = 0.0F;
};

class AutopilotSteering
{
 public:
  // Steering in [-1, 1]; 0 on a road that has no curve.
  static float Steer(const Platform::Spline& _road, const Platform::Vector3& _position,
                     const Platform::Vector3& _velocity, const AutopilotTuning& _tuning = {});
  // The same, searching the road near where _track last found the car, and updating it.
  static float Steer(const Platform::Spline& _road, const Platform::Vector3& _position,
                     const Platform::Vector3& _velocity, const AutopilotTuning& _tuning, AutopilotTrack& _track);
};
}  // namespace Morvel
