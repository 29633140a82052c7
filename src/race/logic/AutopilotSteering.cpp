#include "race/logic/AutopilotSteering.h"

#include <algorithm>

namespace Morvel
{
float AutopilotSteering::Steer(const Platform::Spline& _road, const Platform::Vector3& _position,
                               const Platform::Vector3& _velocity, const AutopilotTuning& _tuning)
{
  if (!_road.IsValid())
  {
    return 0.0F;
  }
  AutopilotTrack track;
  return Steer(_road, _position, _velocity, _tuning, track);
}

float AutopilotSteering::Steer(const Platform::Spline& _road, const Platform::Vector3& _position,
                               const Platform::Vector3& _velocity, const AutopilotTuning& _tuning,
                               AutopilotTrack& _track)
{
  if (!_road.IsValid())
  {
    return 0.0F;
  }
  const Platform::SplineSample here = _track.known
                                          ? _road.ProjectNear(_position, _track.distance, _tuning.SearchWindowMetres)
                                          : _road.Project(_position);
  _track = {true, here.distance};
  const float ahead = std::min(here.distance + _tuning.LookAheadMetres, _road.Length());
  const Platform::SplineSample target = _road.EvaluateAtDistance(ahead);
  const float offset = target.position.x - _position.x;
  return std::clamp(offset * _tuning.Gain - _velocity.x * _tuning.Damping, -1.0F, 1.0F);
}
}  // namespace Morvel
