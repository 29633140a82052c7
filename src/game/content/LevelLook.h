#pragma once
// LevelLook: the visible side of a built level: the road's meshes and paint, the boxes'
// looks, the sky and light of the sub-level, the weather effects.

#include "race/level/LevelBuilder.h"
#include "race/level/LevelDefinition.h"

namespace Morvel
{
class SingletonRoadSpline;

class LevelLook
{
 public:
  static void DressLevel(BuiltLevel& _built, const LevelDefinition& _definition);
  // Gives the road its renderers and lets the road manager repaint them.
  static void DressRoad(SingletonRoadSpline& _road, BuiltLevel& _built, const LevelDefinition& _definition);
  // The main camera with the race's follow view.
  static Platform::GameObject* AddCamera();
  static Platform::GameObject* AddRain(Platform::GameObject& _parent);
  static Platform::GameObject* AddSnow(Platform::GameObject& _parent);
};
}  // namespace Morvel
