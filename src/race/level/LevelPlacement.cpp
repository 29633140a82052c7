/*
 * Passes a world place through as given, and works out a road place from the curve's frame at its
 * distance.
 */
#include "race/level/LevelPlacement.h"

#include <algorithm>

namespace Morvel
{
LevelPose LevelPlacement::Resolve(const Platform::Spline& _road, const Platform::Vector3& _position,
                                  const std::optional<RoadAnchor>& _anchor, const Platform::Vector3& _eulerAngles)
{
  LevelPose pose;
  const Platform::Quaternion own = Platform::EulerToQuaternion(_eulerAngles);
  if (!_anchor || !_road.IsValid())
  {
    pose.Position = _position;
    pose.Rotation = own;
    return pose;
  }
  // Distances past the end stop there: 250 on a road of 200 m gives 200.
  const float distance = std::clamp(_anchor->Distance, 0.0F, _road.Length());
  const Platform::SplineSample sample = _road.EvaluateAtDistance(distance);
  pose.Position = sample.position + sample.right * _anchor->Lateral + sample.up * _anchor->Height;
  // The object's own turn is applied first, within the road's frame; swapping the factors would
  // turn it about the world's axes.
  pose.Rotation = Platform::LookRotation(sample.forward, sample.up) * own;
  return pose;
}
}  // namespace Morvel
