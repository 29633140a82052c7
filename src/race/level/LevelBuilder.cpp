/*
 * Turns a level definition into a tree of game objects under one root. The road's control points
 * become a curve; the cross-sections sampled from it shape the surface, lines, walls and barriers,
 * and the same curve resolves the poses of boxes, obstacles and spawn points. The results are
 * gathered in the returned BuiltLevel, which keeps pointers to the definition's boxes, so the
 * definition must outlive it and its box list must not be resized meanwhile.
 */
#include "race/level/LevelBuilder.h"

#include <memory>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/spline/SplineComponent.h"
#include "race/SpawnPoint.h"
#include "race/level/LevelPlacement.h"
#include "race/obstacles/ObstacleTemplates.h"
#include "race/road/RoadGeometry.h"

namespace Morvel
{
namespace
{
// Copies the vertices and indices, so the collider's mesh does not depend on the road mesh it came
// from.
std::shared_ptr<const Platform::PhysicsMesh> ToPhysicsMesh(const RoadMeshData& _mesh)
{
  auto physics = std::make_shared<Platform::PhysicsMesh>();
  physics->vertices = _mesh.Positions;
  physics->indices = _mesh.Indices;
  return physics;
}

Platform::GameObject* MeshObject(const std::string& _name, Platform::Transform& _parent, const RoadMeshData& _mesh,
                                 const std::string& _tag, int _layer)
{
  Platform::GameObject* object = Platform::GameObject::Create(_name, &_parent);
  object->SetTag(_tag);
  object->SetLayer(_layer);
  object->AddComponent<Platform::MeshCollider>()->SetMesh(ToPhysicsMesh(_mesh));
  return object;
}

// The barriers: a tall strip over each wall and a tall slab across each end of the road,
// all colliders without a look.
void AddBarriers(BuiltLevel& _built, const RoadDefinition& _road, const std::vector<Platform::SplineSample>& _sections)
{
  // Fewer than two sections leave no stretch to fence, and a height of zero or less turns the
  // barriers off.
  if (_road.BarrierHeight <= 0.0F || _sections.size() < 2)
  {
    return;
  }
  for (const float side : {-1.0F, 1.0F})
  {
    const RoadMeshData barrier = RoadGeometry::Wall(_sections, side * _road.Width * 0.5F, _road.WallThickness,
                                                    _road.BarrierHeight, _road.Thickness);
    _built.Barriers.push_back(MeshObject(side < 0.0F ? "BarrierLeft" : "BarrierRight", _built.Root->transform(),
                                         barrier, _road.WallTag, _road.WallLayer));
  }
  // The end slabs also cover the walls' thickness on both sides: a width of 10 with walls of 0.5
  // gives 11.
  const float span = _road.Width + 2.0F * _road.WallThickness;
  for (const bool atStart : {true, false})
  {
    const Platform::SplineSample& end = atStart ? _sections.front() : _sections.back();
    const float outward = atStart ? -1.0F : 1.0F;
    Platform::GameObject* object =
        Platform::GameObject::Create(atStart ? "BarrierStart" : "BarrierEnd", &_built.Root->transform());
    const float depth = _road.WallThickness;
    // The slab sits just outside the road's end, its inner face on the end section. Its centre is
    // raised so that it spans from the road's thickness below the section to the barrier height
    // above it: height 10 and thickness 1 give a size of 11 centred at 4.5, so from -1 to 10.
    object->transform().SetPositionAndRotation(
        end.position + end.forward * (outward * depth * 0.5F) + end.up * (_road.BarrierHeight - _road.Thickness) * 0.5F,
        Platform::LookRotation(end.forward, end.up));
    object->SetTag(_road.WallTag);
    object->SetLayer(_road.WallLayer);
    object->AddComponent<Platform::BoxCollider>()->SetSize({span, _road.BarrierHeight + _road.Thickness, depth});
    _built.Barriers.push_back(object);
  }
}

Platform::Transform& GroupFor(BuiltLevel& _built, const std::string& _group)
{
  // Boxes without a group hang from the root; a named group is created the first time a box asks
  // for it and shared by the later ones.
  if (_group.empty())
  {
    return _built.Root->transform();
  }
  auto found = _built.Groups.find(_group);
  if (found == _built.Groups.end())
  {
    found = _built.Groups.emplace(_group, Platform::GameObject::Create(_group, &_built.Root->transform())).first;
  }
  return found->second->transform();
}
}  // namespace

BuiltLevel LevelBuilder::Build(const LevelDefinition& _level)
{
  BuiltLevel built;
  built.Root = Platform::GameObject::Create(_level.Name.empty() ? "Level" : _level.Name);
  const RoadDefinition& road = _level.Road;
  const Platform::Spline curve(road.ControlPoints);

  const auto sections = RoadGeometry::Sections(curve, road.SampleSpacing);
  built.SurfaceMesh = RoadGeometry::Surface(sections, road.Width, road.Thickness);
  built.LinesMesh = RoadGeometry::Lines(sections, road.Width);
  built.Road = MeshObject("Road", built.Root->transform(), built.SurfaceMesh, road.Tag, road.Layer);
  built.Road->AddComponent<Platform::SplineComponent>()->SetSpline(curve);

  if (road.WallHeight > 0.0F)
  {
    for (const float side : {-1.0F, 1.0F})
    {
      RoadMeshData wall =
          RoadGeometry::Wall(sections, side * road.Width * 0.5F, road.WallThickness, road.WallHeight, road.Thickness);
      built.Walls.push_back(MeshObject(side < 0.0F ? "WallLeft" : "WallRight", built.Root->transform(), wall,
                                       road.WallTag, road.WallLayer));
      // Moved only after MeshObject has copied the wall into its collider; moved earlier, the
      // collider could be built from an emptied mesh.
      built.WallMeshes.push_back(std::move(wall));
    }
  }
  AddBarriers(built, road, sections);

  for (const BoxDefinition& box : _level.Boxes)
  {
    const LevelPose pose = LevelPlacement::Resolve(curve, box.Position, box.OnRoad, box.EulerAngles);
    // A grouped box without a collider gets no object of its own: its pose, relative to the group,
    // is kept with the decorations. A box without a group gets an object even when it has no
    // collider.
    if (!box.Group.empty() && !box.HasCollider)
    {
      const Platform::Transform& group = GroupFor(built, box.Group);
      built.Decorations.push_back(
          {&box, group.InverseTransformPoint(pose.Position), glm::inverse(group.rotation()) * pose.Rotation});
      continue;
    }
    Platform::GameObject* object = Platform::GameObject::Create(box.Name, &GroupFor(built, box.Group));
    // Set in world space after parenting, so the resolved pose holds wherever the group stands.
    object->transform().SetPositionAndRotation(pose.Position, pose.Rotation);
    object->SetTag(box.Tag);
    object->SetLayer(box.Layer);
    if (box.HasCollider)
    {
      auto* collider = object->AddComponent<Platform::BoxCollider>();
      collider->SetSize(box.Size);
      collider->SetTrigger(box.IsTrigger);
    }
    built.Boxes.push_back({object, &box});
  }

  Platform::GameObject* obstacles = Platform::GameObject::Create("Obstacles", &built.Root->transform());
  for (const LevelObstacleDefinition& placed : _level.Obstacles)
  {
    const LevelPose pose = LevelPlacement::Resolve(curve, placed.Position, placed.OnRoad, placed.EulerAngles);
    built.Obstacles.push_back(
        ObstacleTemplates::Build(placed.Obstacle, pose.Position, pose.Rotation, &obstacles->transform()));
  }

  for (const SpawnPointDefinition& point : _level.SpawnPoints)
  {
    Platform::GameObject* object = Platform::GameObject::Create(point.Name, &built.Root->transform());
    const LevelPose pose = LevelPlacement::Resolve(curve, point.Position, point.OnRoad, point.EulerAngles);
    object->transform().SetPositionAndRotation(pose.Position, pose.Rotation);
    auto* marker = object->AddComponent<SpawnPoint>();
    marker->SpawnPointType = point.Type;
    // An inactive point still gets its object and is listed; only its marker component is
    // disabled.
    marker->SetEnabled(point.Active);
    built.SpawnPoints.push_back(object);
  }
  return built;
}
}  // namespace Morvel
