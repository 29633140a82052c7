#pragma once
// ObstacleTemplates: builds a level's moving hazards from their records. Each obstacle
// is an object whose kinematic body carries the moving colliders (tagged and layered as
// the record says, so the cars' contact rules apply), with its motion component and its
// look; a pendulum also gets a static gantry to hang from. The root stands at the place
// the level gives (on the road's surface, facing down the road).

#include "platform/runtime/Runtime.h"
#include "race/obstacles/ObstacleDefinition.h"

namespace Morvel
{
class ObstacleTemplates
{
 public:
  // The obstacle's root, made under _parent at _position / _rotation.
  static Platform::GameObject* Build(const ObstacleDefinition& _definition, const Platform::Vector3& _position,
                                     const Platform::Quaternion& _rotation, Platform::Transform* _parent);

 private:
  static Platform::GameObject* BuildPendulum(const ObstacleDefinition& _definition, Platform::GameObject& _root);
  static Platform::GameObject* BuildPole(const ObstacleDefinition& _definition, Platform::GameObject& _root);
  static Platform::GameObject* BuildSpinner(const ObstacleDefinition& _definition, Platform::GameObject& _root);
};
}  // namespace Morvel
