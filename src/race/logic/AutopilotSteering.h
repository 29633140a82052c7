#pragma once
// AutopilotSteering: the steering rule of the autopilot that drives the player's car in
// simulations and tests. It aims at a lane a little ahead of the car (found by projecting
// the car onto the road) and damps its own sideways speed, so the car settles on the lane
// instead of swinging across it. Steering pushes along world X, so the rule works on X
// offsets.
//
// The lane: each hazard ahead blocks a stretch of lateral offsets over a stretch of road;
// hazards that overlap along the road make one gate with the free gaps between them. The
// autopilot plans its way through the next few gates at once (a car slides sideways
// slowly, so a gap it cannot reach in time from the gap before is no gap at all), starts
// a move that a gate soon ahead needs as early as the gates before it let it, and keeps
// its lane when nothing lies ahead.

#include <vector>

#include "platform/runtime/MathTypes.h"
#include "platform/spline/Spline.h"

namespace Morvel
{
struct AutopilotTuning
{
  float LookAheadMetres = 12.0F;
  float Gain = 1.5F;                   // steer per metre of offset from the lane
  float Damping = 0.5F;                // steer per m/s of sideways speed
  float HazardLookAhead = 150.0F;      // metres ahead in which hazards choose the lane
  float Clearance = 0.8F;              // metres kept between the car's centre and a hazard
  float SoftClearance = 1.1F;          // and a soft one (its own stretch holds the guess's margin)
  float WallClearance = 1.1F;          // metres kept between the car's centre and a wall
  float SidewaysAcceleration = 14.0F;  // m/s^2 the planner counts on for moving across
  float LatePenalty = 100.0F;          // per metre of sideways travel that cannot be made in time
  int GatesPlanned = 5;
  float PrepareSeconds = 1.2F;  // a gate reached this soon has the car move over already
  float LiftOffOffset = 0.5F;   // metres off the lane before the autopilot lifts off in a bend
};

// The part of the road a hazard can sweep: over [Distance - HalfLength, Distance +
// HalfLength] along the road it may stand anywhere in [LateralMin, LateralMax]. A hard
// hazard (the level's pendulums, poles and spinners) is never driven through; a soft one
// (a cannon ball, whose path is a guess) costs Penalty metres of sideways travel when
// the plan goes through it. A hard hazard that is only a far guess (a pendulum's whole
// swing, long before it can be timed) weighs a late move by Firmness only.
struct AutopilotHazard
{
  float Distance = 0.0F;
  float HalfLength = 1.0F;
  float LateralMin = 0.0F;
  float LateralMax = 0.0F;
  float Penalty = 0.0F;  // 0: hard
  float Firmness = 1.0F;
};

class AutopilotSteering
{
 public:
  // The lateral offset to drive at, seen from _distance down the road at _lateral going
  // _speed m/s, on a road whose walls stand _halfWidth from the centre line.
  static float Lane(const std::vector<AutopilotHazard>& _hazards, float _distance, float _lateral, float _speed,
                    float _halfWidth, const AutopilotTuning& _tuning = {});
  // What the car does to the steering: the push of full steering across the road
  // (m/s^2), and the part of its full-throttle push that goes across the road (the drive
  // pushes along the car's own forward, which a bend turns away from the road's).
  struct Car
  {
    float SteerAcceleration = 30.0F;
    float DriveAcrossRoad = 0.0F;
  };

  struct Decision
  {
    float Steer = 0.0F;    // -1..1
    bool Throttle = true;  // false: lift off so that steering alone can hold the lane
  };

  // Steering towards the lane _lane metres right of the centre line; straight ahead on a
  // road that has no curve.
  static Decision Steer(const Platform::Spline& _road, const Platform::Vector3& _position,
                        const Platform::Vector3& _velocity, const Car& _car, const AutopilotTuning& _tuning = {},
                        float _lane = 0.0F);
  // The same for a car already projected onto the road at _here (a driver that planned
  // from that projection need not search the road twice).
  static Decision Steer(const Platform::Spline& _road, const Platform::SplineSample& _here,
                        const Platform::Vector3& _position, const Platform::Vector3& _velocity, const Car& _car,
                        const AutopilotTuning& _tuning = {}, float _lane = 0.0F);
};
}  // namespace Morvel
