#pragma once
// LevelDefinition: a race level as plain records, read from assets/levels/<name>.json.
// The level scene builder turns these into objects (road, walls, triggers, spawn
// points, the sub-level looks); nothing here knows about components. Every record has
// usable defaults, so a level file only spells out what differs.

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/MathTypes.h"
#include "platform/spline/Spline.h"
#include "race/SpawnPointType.h"
#include "race/Weather.h"
#include "race/obstacles/ObstacleDefinition.h"

namespace Morvel
{
// The paint of the road for one sub-level.
struct RoadMaterialDefinition
{
  std::string Name = "road";
  Platform::Vector4 SurfaceColor{0.25F, 0.25F, 0.28F, 1.0F};
  Platform::Vector4 LineColor{1.0F, 1.0F, 1.0F, 1.0F};
  Platform::Vector4 WallColor{0.85F, 0.2F, 0.2F, 1.0F};
};

// The road: a curve through control points, extruded to a surface of the given width,
// with a wall along each edge on the boundaries layer. Over the painted walls, and
// across both ends of the road, stand invisible barriers BarrierHeight metres tall (0:
// none), so that nothing a pendulum or a ball throws leaves the road.
struct RoadDefinition
{
  std::vector<Platform::Spline::ControlPoint> ControlPoints;
  float Width = 14.0F;
  float Thickness = 0.5F;
  float WallHeight = 1.5F;
  float WallThickness = 0.6F;
  float BarrierHeight = 0.0F;
  float SampleSpacing = 2.0F;  // metres between cross-sections of the road mesh
  std::string Tag = "Road";
  int Layer = 8;
  std::string WallTag = "Untagged";
  int WallLayer = 9;
  std::vector<RoadMaterialDefinition> Materials;
};

// A place given along the road instead of in world coordinates: Distance metres from
// the road's start, Lateral metres to the road's right, Height metres above its surface.
// Whatever sits there turns with the road (EulerAngles are then relative to the road).
struct RoadAnchor
{
  float Distance = 0.0F;
  float Lateral = 0.0F;
  float Height = 0.0F;
};

// A box in the level: a solid collider, a trigger zone or plain decoration.
struct BoxDefinition
{
  std::string Name = "Box";
  std::string Group;  // the object it is placed under; empty for the level root
  Platform::Vector3 Position{0.0F};
  std::optional<RoadAnchor> OnRoad;
  Platform::Vector3 Size{1.0F};
  Platform::Vector3 EulerAngles{0.0F};
  std::string Tag = "Untagged";
  int Layer = 0;
  bool HasCollider = true;
  bool IsTrigger = false;
  bool Visible = true;
  Platform::Vector4 Color{0.8F, 0.8F, 0.8F, 1.0F};
};

// A moving hazard and where it stands (its root sits on the road's surface).
struct LevelObstacleDefinition
{
  ObstacleDefinition Obstacle;
  Platform::Vector3 Position{0.0F};
  std::optional<RoadAnchor> OnRoad;
  Platform::Vector3 EulerAngles{0.0F};
};

struct SpawnPointDefinition
{
  std::string Name;
  eSpawnPointType Type = eSpawnPointType::None;
  Platform::Vector3 Position{0.0F};
  std::optional<RoadAnchor> OnRoad;
  Platform::Vector3 EulerAngles{0.0F};
  bool Active = true;
};

// A sky drawn as a vertical gradient.
struct SkyDefinition
{
  std::string Name = "sky";
  Platform::Vector4 Top{0.25F, 0.5F, 0.9F, 1.0F};
  Platform::Vector4 Horizon{0.75F, 0.85F, 0.95F, 1.0F};
  Platform::Vector4 Bottom{0.45F, 0.5F, 0.45F, 1.0F};
};

// The look of one sub-level.
struct ModifierDefinition
{
  std::string ObjectToActivate;  // a group of boxes shown only on this sub-level
  Platform::Vector4 AmbientLightColor{200.0F / 255.0F, 200.0F / 255.0F, 200.0F / 255.0F, 1.0F};
  SkyDefinition Sky;
  eWeather WeatherType = eWeather::None;
};

struct LevelDefinition
{
  std::string Name;
  RoadDefinition Road;
  std::vector<BoxDefinition> Boxes;
  std::vector<LevelObstacleDefinition> Obstacles;
  std::vector<SpawnPointDefinition> SpawnPoints;
  std::vector<ModifierDefinition> Modifiers;

  std::vector<const SpawnPointDefinition*> SpawnPointsOfType(eSpawnPointType _type) const;
};
}  // namespace Morvel
