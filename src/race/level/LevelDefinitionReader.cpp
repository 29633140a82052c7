/*
 * Fills a LevelDefinition from a level's JSON. Load and Parse differ only in where the JSON comes
 * from: both hand the root node to ReadLevel, which passes each part down to the reader of its
 * record, and both end in Finish. Faults do not stop the reading; they gather in the one
 * DataReader behind the nodes, and Finish gives out the level only if there are none. Members left
 * out of the file keep the defaults of their records, so checks across members run after the reads
 * and see the defaults too.
 */
#include "race/level/LevelDefinitionReader.h"

#include "platform/runtime/DataReader.h"
#include "race/RaceLayers.h"

namespace Morvel
{
namespace
{
using Platform::DataNode;
using Platform::DataRange;
using Platform::Presence;

constexpr double MAX_ROAD_SIZE = 1000.0;  // metres

// Checks across members only make sense on members that read cleanly; otherwise a
// fault would be followed by its echo ("repeats the point before it" for a bad point).
class FaultWatch
{
 public:
  // Notes how many faults there are now, so a watch has to be made before the reads it is to
  // judge. Faults found earlier, in other parts of the level, do not count against it.
  explicit FaultWatch(const DataNode& _node) : m_reader(_node.Owner()), m_before(m_reader.Faults().size()) {}
  bool Clean() const { return m_reader.Faults().size() == m_before; }

 private:
  // Must stay declared before m_before, which is initialised from it.
  const Platform::DataReader& m_reader;
  size_t m_before;
};

// None is the value of a record whose type has not been read, not a type a file may ask for, so it
// is turned down just like an unknown name.
std::optional<eSpawnPointType> PlacedSpawnPointType(std::string_view _name)
{
  const auto type = Platform::EnumFromName<eSpawnPointType>(_name);
  return type && *type != eSpawnPointType::None ? type : std::nullopt;
}

// The file gives a layer by its name, while the record holds its number.
void ReadLayer(DataNode& _node, std::string_view _key, int& _out)
{
  _node.Enum(_key, _out, RaceLayers::FromName, "layer");
}

void ReadRoadMaterial(DataNode& _node, RoadMaterialDefinition& _material)
{
  _node.String("Name", _material.Name);
  _node.Colour("SurfaceColor", _material.SurfaceColor);
  _node.Colour("LineColor", _material.LineColor);
  _node.Colour("WallColor", _material.WallColor);
}

void ReadControlPoint(DataNode& _node, Platform::Spline::ControlPoint& _point)
{
  // A point is its position alone, or an object with the road's up direction there.
  if (_node.IsArray())
  {
    // Without an object there is no Up to read, so the point keeps the up direction it was made
    // with.
    _node.AsVector(_point.position);
    return;
  }
  if (!_node.ExpectObject())
  {
    return;
  }
  _node.Vector("Position", _point.position, Presence::Required);
  _node.Vector("Up", _point.up);
  // Checked before normalising, since dividing by a length of zero would put NaN into the road's
  // frame.
  if (glm::length(_point.up) < 1e-4F)
  {
    _node.Fault("Up", "must not be zero");
    return;
  }
  // Any length will do in the file: an Up of (0, 2, 0) becomes (0, 1, 0).
  _point.up = glm::normalize(_point.up);
}

void ReadControlPoints(DataNode& _road, std::vector<Platform::Spline::ControlPoint>& _points)
{
  const FaultWatch watch(_road);
  // Each item adds its own record, so indices in _points match those in the file. The reference
  // from emplace_back is used only while that item is read, before the next one can move the
  // storage.
  const bool listed = _road.List(
      "ControlPoints", [&](DataNode& _item) { ReadControlPoint(_item, _points.emplace_back()); }, Presence::Required);
  if (!listed || !watch.Clean())
  {
    return;
  }
  if (_points.size() < 2)
  {
    _road.Fault("ControlPoints", "a road needs at least 2 points");
  }
  for (size_t i = 1; i < _points.size(); ++i)
  {
    // Two points in one place give the curve no direction between them. Only neighbours are
    // compared, so a road may come back to an earlier point. Points 0.0005 m apart are refused,
    // with the later one named.
    if (glm::distance(_points[i].position, _points[i - 1].position) < 1e-3F)
    {
      _road.Fault("ControlPoints[" + std::to_string(i) + "]", "repeats the point before it");
    }
  }
}

void ReadRoad(DataNode& _node, RoadDefinition& _road)
{
  ReadControlPoints(_node, _road.ControlPoints);
  // Far beyond any road a car can drive, but small enough for the physics' numbers.
  _node.Float("Width", _road.Width, DataRange::AboveAtMost(0, MAX_ROAD_SIZE));
  _node.Float("Thickness", _road.Thickness, DataRange::AboveAtMost(0, MAX_ROAD_SIZE));
  // Zero is allowed for the heights of wall and barrier, but not for width, thickness or spacing.
  _node.Float("WallHeight", _road.WallHeight, DataRange::Between(0, MAX_ROAD_SIZE));
  _node.Float("WallThickness", _road.WallThickness, DataRange::AboveAtMost(0, MAX_ROAD_SIZE));
  _node.Float("BarrierHeight", _road.BarrierHeight, DataRange::Between(0, MAX_ROAD_SIZE));
  // Needs WallHeight to be read already. A file with a BarrierHeight of 1 and no WallHeight is
  // refused, because the wall's default is 1.5.
  if (_road.BarrierHeight != 0.0F && _road.BarrierHeight < _road.WallHeight)
  {
    _node.Fault("BarrierHeight", "a barrier must be 0 (none) or stand at least as tall as the wall under it");
  }
  _node.Float("SampleSpacing", _road.SampleSpacing, DataRange::AboveAtMost(0, MAX_ROAD_SIZE));
  _node.String("Tag", _road.Tag);
  ReadLayer(_node, "Layer", _road.Layer);
  _node.String("WallTag", _road.WallTag);
  ReadLayer(_node, "WallLayer", _road.WallLayer);
  const bool listed = _node.ObjectList(
      "Materials", [&](DataNode& _item) { ReadRoadMaterial(_item, _road.Materials.emplace_back()); },
      Presence::Required);
  // Asked only of a list that was read, so a missing one is not reported as empty too.
  if (listed && _road.Materials.empty())
  {
    _node.Fault("Materials", "the road needs at least one material");
  }
}

// A place along the road instead of a place in the world.
void ReadAnchor(DataNode& _node, std::optional<RoadAnchor>& _out)
{
  // Filled aside and stored only if OnRoad is given, since an engaged optional is what makes the
  // placement ignore Position.
  RoadAnchor anchor;
  const bool given = _node.Object("OnRoad",
                                  [&](DataNode& _onRoad)
                                  {
                                    _onRoad.Float("Distance", anchor.Distance, DataRange::NotNegative());
                                    _onRoad.Float("Lateral", anchor.Lateral);
                                    _onRoad.Float("Height", anchor.Height);
                                  });
  // Asks the file, not the record: a Position written as 0, 0, 0 looks the same as the default
  // once read.
  if (given && _node.Has("Position"))
  {
    _node.Fault("OnRoad", "give either Position or OnRoad, not both");
  }
  if (given)
  {
    _out = anchor;
  }
}

void ReadBox(DataNode& _node, BoxDefinition& _box)
{
  _node.String("Name", _box.Name);
  _node.String("Group", _box.Group);
  _node.Vector("Position", _box.Position);
  ReadAnchor(_node, _box.OnRoad);
  _node.Vector("Size", _box.Size);
  if (_box.Size.x <= 0.0F || _box.Size.y <= 0.0F || _box.Size.z <= 0.0F)
  {
    _node.Fault("Size", "every side must be above 0");
  }
  _node.Vector("EulerAngles", _box.EulerAngles);
  _node.String("Tag", _box.Tag);
  ReadLayer(_node, "Layer", _box.Layer);
  _node.Bool("HasCollider", _box.HasCollider);
  _node.Bool("IsTrigger", _box.IsTrigger);
  _node.Bool("Visible", _box.Visible);
  _node.Colour("Color", _box.Color);
  // HasCollider is true by default, so IsTrigger alone is enough; only a file that also turns the
  // collider off is refused.
  if (_box.IsTrigger && !_box.HasCollider)
  {
    _node.Fault("IsTrigger", "a trigger needs a collider");
  }
}

void ReadSpawnPoint(DataNode& _node, SpawnPointDefinition& _point)
{
  _node.Enum("Type", _point.Type, PlacedSpawnPointType, "spawn point type", {}, Presence::Required);
  // The type's name is the default, so Type has to be read before Name.
  _point.Name = std::string(ToString(_point.Type));
  _node.String("Name", _point.Name);
  _node.Vector("Position", _point.Position);
  ReadAnchor(_node, _point.OnRoad);
  _node.Vector("EulerAngles", _point.EulerAngles);
  _node.Bool("Active", _point.Active);
}

void ReadObstacleNumbers(DataNode& _node, ObstacleDefinition& _obstacle)
{
  _node.Float("Angle", _obstacle.Angle);
  _node.Float("Speed", _obstacle.Speed);
  _node.Float("InitialTime", _obstacle.InitialTime);
  _node.Bool("FlipY", _obstacle.FlipY);
  _node.Float("ArmLength", _obstacle.ArmLength);
  _node.Float("HeadSize", _obstacle.HeadSize);
  _node.Float("GantryWidth", _obstacle.GantryWidth);
  _node.Vector("Size", _obstacle.Size);
  _node.Float("LowerPos", _obstacle.LowerPos);
  _node.Float("SpeedRaise", _obstacle.SpeedRaise);
  _node.Float("SpeedLower", _obstacle.SpeedLower);
  _node.Float("PauseAtTop", _obstacle.PauseAtTop);
  _node.Float("PauseAtBottom", _obstacle.PauseAtBottom);
  _node.Float("SpinSpeed", _obstacle.SpinSpeed);
  _node.Float("BarLength", _obstacle.BarLength);
  // Checked for every obstacle whatever its Kind, so a number its kind has no use for must still
  // be above 0 if given.
  if (_obstacle.ArmLength <= 0.0F || _obstacle.HeadSize <= 0.0F || _obstacle.BarLength <= 0.0F ||
      _obstacle.Size.x <= 0.0F || _obstacle.Size.y <= 0.0F || _obstacle.Size.z <= 0.0F)
  {
    _node.Fault("sizes must be above 0");
  }
  if (_obstacle.PauseAtTop < 0.0F || _obstacle.PauseAtBottom < 0.0F)
  {
    _node.Fault("pauses must not be negative");
  }
}

void ReadObstacle(DataNode& _node, LevelObstacleDefinition& _placed)
{
  ObstacleDefinition& obstacle = _placed.Obstacle;
  _node.String("Name", obstacle.Name);
  _node.Enum("Kind", obstacle.Kind, Platform::EnumFromName<eObstacleKind>, "obstacle kind",
             Platform::EnumNameList<eObstacleKind>(), Presence::Required);
  _node.Vector("Position", _placed.Position);
  ReadAnchor(_node, _placed.OnRoad);
  _node.Vector("EulerAngles", _placed.EulerAngles);
  _node.Colour("Color", obstacle.Color);
  _node.String("Tag", obstacle.Tag);
  ReadLayer(_node, "Layer", obstacle.Layer);
  ReadObstacleNumbers(_node, obstacle);
}

void ReadModifier(DataNode& _node, ModifierDefinition& _modifier)
{
  _node.String("ObjectToActivate", _modifier.ObjectToActivate);
  _node.Colour("AmbientLightColor", _modifier.AmbientLightColor);
  _node.Object("Sky",
               [&](DataNode& _sky)
               {
                 _sky.String("Name", _modifier.Sky.Name);
                 _sky.Colour("Top", _modifier.Sky.Top);
                 _sky.Colour("Horizon", _modifier.Sky.Horizon);
                 _sky.Colour("Bottom", _modifier.Sky.Bottom);
               });
  _node.Enum("WeatherType", _modifier.WeatherType, Platform::EnumFromName<eWeather>, "weather");
}

void ReadLevel(DataNode& _root, LevelDefinition& _level)
{
  _root.String("Name", _level.Name);
  _root.Object(
      "Road", [&](DataNode& _road) { ReadRoad(_road, _level.Road); }, Presence::Required);
  _root.ObjectList("Boxes", [&](DataNode& _item) { ReadBox(_item, _level.Boxes.emplace_back()); });
  _root.ObjectList("Obstacles", [&](DataNode& _item) { ReadObstacle(_item, _level.Obstacles.emplace_back()); });
  // Started after the boxes and obstacles, so that a fault in those does not hide a missing player
  // car.
  const FaultWatch spawnWatch(_root);
  const bool spawnsListed = _root.ObjectList(
      "SpawnPoints", [&](DataNode& _item) { ReadSpawnPoint(_item, _level.SpawnPoints.emplace_back()); },
      Presence::Required);
  // Without it the race would start with no car at all.
  if (spawnsListed && spawnWatch.Clean() && _level.SpawnPointsOfType(eSpawnPointType::PlayerCar).empty())
  {
    _root.Fault("SpawnPoints", "the level needs a PlayerCar spawn point for the player's car");
  }
  _root.ObjectList(
      "Modifiers", [&](DataNode& _item) { ReadModifier(_item, _level.Modifiers.emplace_back()); }, Presence::Required);
}

// Moves the level out of the caller's local, which must not be used afterwards. _error is written
// only on failure and may be null.
std::optional<LevelDefinition> Finish(const Platform::DataReader& _reader, LevelDefinition& _level, std::string* _error)
{
  if (_reader.Ok())
  {
    return std::move(_level);
  }
  if (_error != nullptr)
  {
    *_error = _reader.Error();
  }
  return std::nullopt;
}
}  // namespace

// In level order, active or not. The pointers lead into SpawnPoints, so they last only until that
// list changes or the level is moved from or destroyed.
std::vector<const SpawnPointDefinition*> LevelDefinition::SpawnPointsOfType(eSpawnPointType _type) const
{
  std::vector<const SpawnPointDefinition*> found;
  for (const SpawnPointDefinition& point : SpawnPoints)
  {
    if (point.Type == _type)
    {
      found.push_back(&point);
    }
  }
  return found;
}

std::optional<LevelDefinition> LevelDefinitionReader::Parse(const nlohmann::ordered_json& _json, std::string* _error)
{
  Platform::DataReader reader;
  LevelDefinition level;
  reader.Read(_json, [&](DataNode& _root) { ReadLevel(_root, level); });
  return Finish(reader, level, _error);
}

std::optional<LevelDefinition> LevelDefinitionReader::Load(std::string_view _name, std::string* _error)
{
  Platform::DataReader reader;
  LevelDefinition level;
  reader.Load("levels/" + std::string(_name), [&](DataNode& _root) { ReadLevel(_root, level); });
  return Finish(reader, level, _error);
}
}  // namespace Morvel
