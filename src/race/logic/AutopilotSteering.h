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
// slowly, so a gap it cannot reach in time from the gap before is no gap at all) and
// keeps its lane when nothing lies ahead.

#include <vector>

#include "platform/runtime/MathTypes.h"
#include "platform/spline/Spline.h"

namespace Morvel
{
struct AutopilotTuning
{
  float LookAheadMetres = 12.0F;
  float Gain = 1.5F;      // steer per metre of offset from the lane
  float Damping = 0.5F;   // steer per m/s of sideways speed
  float HazardLookAhead = 150.0F;   // metres ahead in which hazards choose the lane
  float Clearance = 1.4F;           // metres kept between the car's centre and a hazard
  float WallClearance = 1.1F;       // metres kept between the car's centre and a wall
  float SidewaysAcceleration = 14.0F;  // m/s^2 the planner counts on for moving across
  float LatePenalty = 100.0F;         // per metre of sideways travel that cannot be made in time
  int GatesPlanned = 5;
};

// The part of the road a hazard can sweep: over [Distance - HalfLength, Distance +
// HalfLength] along the road it may stand anywhere in [LateralMin, LateralMax]. A hard
// hazard (the level's pendulums, poles and spinners) is never driven through; a soft one
// (a cannon ball, whose path is a guess) costs Penalty metres of sideways travel when
// the plan goes through it.
struct AutopilotHazard
{
  float Distance = 0.0F;
  float HalfLength = 1.0F;
  float LateralMin = 0.0F;
  float LateralMax = 0.0F;
  float Penalty = 0.0F;  // 0: hard
};

class AutopilotSteering
{
 public:
  // The lateral offset to drive at, seen from _distance down the road at _lateral going
  // _speed m/s, on a road whose walls stand _halfWidth from the centre line.
  static float Lane(const std::vector<AutopilotHazard>& _hazards, float _distance, float _lateral, float _speed,
                    float _halfWidth, const AutopilotTuning& _tuning = {});
  // Steering in [-1, 1] towards the lane _lane metres right of the centre line; 0 on a
  // road that has no curve.
  static float Steer(const Platform::Spline& _road, const Platform::Vector3& _position,
                     const Platform::Vector3& _velocity, const AutopilotTuning& _tuning = {}, float _lane = 0.0F);
};
}  // namespace Morvel
