#pragma once
// LevelBuilder: makes a level's objects from its definition, in the scene being built:
// the road (its curve, slab and collider), its two walls and the invisible barriers over
// them on the boundaries layer, the
// boxes (solid colliders, trigger zones, decoration) under their groups, and the spawn
// points. The objects it made are returned so the scene can dress them (renderers,
// effects) and wire the managers to them. The scene owns everything; the result only
// points into it.

#include <map>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "race/level/LevelDefinition.h"
#include "race/road/RoadMeshData.h"

namespace Morvel
{
struct BuiltLevel
{
  struct Box
  {
    Platform::GameObject* Object = nullptr;
    const BoxDefinition* Definition = nullptr;
  };

  Platform::GameObject* Root = nullptr;
  Platform::GameObject* Road = nullptr;  // SplineComponent and the surface's MeshCollider
  std::vector<Platform::GameObject*> Walls;
  // Invisible colliders over the walls and across the road's ends (none without a height).
  std::vector<Platform::GameObject*> Barriers;
  std::vector<Box> Boxes;
  // Scenery of a group (no collider): no objects of their own, only where they stand, so
  // the scene can bake them into its group's mesh.
  struct Decoration
  {
    const BoxDefinition* Definition = nullptr;
    Platform::Vector3 Position{0.0F};  // in the group's space
    Platform::Quaternion Rotation{1.0F, 0.0F, 0.0F, 0.0F};
  };
  std::vector<Decoration> Decorations;
  std::vector<Platform::GameObject*> Obstacles;         // the roots of the moving hazards, in level order
  std::map<std::string, Platform::GameObject*> Groups;  // by name: what sub-levels show and hide
  std::vector<Platform::GameObject*> SpawnPoints;
  RoadMeshData SurfaceMesh;
  std::vector<RoadMeshData> WallMeshes;  // in the order of Walls
  RoadMeshData LinesMesh;
};

class LevelBuilder
{
 public:
  // _level must outlive the result (boxes point at their definitions).
  static BuiltLevel Build(const LevelDefinition& _level);
};
}  // namespace Morvel
