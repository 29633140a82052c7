#pragma once
// LevelPlacement: where a level's box or spawn point stands in the world, given either
// in world coordinates or along the road. Road places follow the road's curve and
// slope: a strip placed 40 m down the road lies flat on the road at that point.

#include <optional>

#include "platform/runtime/MathTypes.h"
#include "platform/spline/Spline.h"
#include "race/level/LevelDefinition.h"

namespace Morvel
{
struct LevelPose
{
  Platform::Vector3 Position{0.0F};
  Platform::Quaternion Rotation{1.0F, 0.0F, 0.0F, 0.0F};
};

class LevelPlacement
{
 public:
  static LevelPose Resolve(const Platform::Spline& _road, const Platform::Vector3& _position,
                           const std::optional<RoadAnchor>& _anchor, const Platform::Vector3& _eulerAngles);
};
}  // namespace Morvel
