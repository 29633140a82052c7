#include "race/level/LevelDefinitionReader.h"

#include <cmath>
#include <stdexcept>

#include "platform/runtime/Resources.h"
#include "race/RaceLayers.h"

namespace Morvel
{
namespace
{
using Json = nlohmann::ordered_json;
using Platform::Vector3;
using Platform::Vector4;

// A data fault in the level file, thrown inside the reader and turned into its error.
struct LevelFault : std::runtime_error
{
  using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& _where, const std::string& _what) { throw LevelFault(_where + ": " + _what); }

std::string Member(const std::string& _where, std::string_view _name)
{
  return _where.empty() ? std::string(_name) : _where + "." + std::string(_name);
}

std::string Index(const std::string& _where, size_t _index) { return _where + "[" + std::to_string(_index) + "]"; }

const Json& RequireObject(const Json& _json, const std::string& _where)
{
  if (!_json.is_object())
  {
    Fail(_where.empty() ? "level" : _where, "expected an object");
  }
  return _json;
}

const Json* Find(const Json& _object, std::string_view _name)
{
  const auto found = _object.find(std::string(_name));
  return found == _object.end() ? nullptr : &*found;
}

float ReadFloat(const Json& _json, const std::string& _where)
{
  if (!_json.is_number())
  {
    Fail(_where, "expected a number");
  }
  const double value = _json.get<double>();
  if (!std::isfinite(value))
  {
    Fail(_where, "expected a finite number");
  }
  return static_cast<float>(value);
}

void ReadFloat(const Json& _object, const std::string& _where, std::string_view _name, float& _out)
{
  if (const Json* member = Find(_object, _name))
  {
    _out = ReadFloat(*member, Member(_where, _name));
  }
}

void ReadBool(const Json& _object, const std::string& _where, std::string_view _name, bool& _out)
{
  if (const Json* member = Find(_object, _name))
  {
    if (!member->is_boolean())
    {
      Fail(Member(_where, _name), "expected true or false");
    }
    _out = member->get<bool>();
  }
}

void ReadString(const Json& _object, const std::string& _where, std::string_view _name, std::string& _out)
{
  if (const Json* member = Find(_object, _name))
  {
    if (!member->is_string())
    {
      Fail(Member(_where, _name), "expected a string");
    }
    _out = member->get<std::string>();
  }
}

Vector3 ReadVector3(const Json& _json, const std::string& _where)
{
  if (!_json.is_array() || _json.size() != 3)
  {
    Fail(_where, "expected 3 numbers");
  }
  return {ReadFloat(_json[0], Index(_where, 0)), ReadFloat(_json[1], Index(_where, 1)),
          ReadFloat(_json[2], Index(_where, 2))};
}

void ReadVector3(const Json& _object, const std::string& _where, std::string_view _name, Vector3& _out)
{
  if (const Json* member = Find(_object, _name))
  {
    _out = ReadVector3(*member, Member(_where, _name));
  }
}

void ReadColor(const Json& _object, const std::string& _where, std::string_view _name, Vector4& _out)
{
  const Json* member = Find(_object, _name);
  if (member == nullptr)
  {
    return;
  }
  const std::string where = Member(_where, _name);
  if (!member->is_string())
  {
    Fail(where, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
  }
  const auto color = LevelDefinitionReader::ParseColor(member->get_ref<const std::string&>());
  if (!color)
  {
    Fail(where, "\"" + member->get<std::string>() + "\" is not a colour \"#rrggbb\" or \"#rrggbbaa\"");
  }
  _out = *color;
}

void ReadLayer(const Json& _object, const std::string& _where, std::string_view _name, int& _out)
{
  std::string name;
  ReadString(_object, _where, _name, name);
  if (name.empty())
  {
    return;
  }
  const auto layer = RaceLayers::FromName(name);
  if (!layer)
  {
    Fail(Member(_where, _name), "unknown layer \"" + name + "\"");
  }
  _out = *layer;
}

const Json& RequireArray(const Json& _object, const std::string& _where, std::string_view _name)
{
  const Json* member = Find(_object, _name);
  if (member == nullptr)
  {
    Fail(Member(_where, _name), "missing");
  }
  if (!member->is_array())
  {
    Fail(Member(_where, _name), "expected a list");
  }
  return *member;
}

const Json* OptionalArray(const Json& _object, const std::string& _where, std::string_view _name)
{
  const Json* member = Find(_object, _name);
  if (member != nullptr && !member->is_array())
  {
    Fail(Member(_where, _name), "expected a list");
  }
  return member;
}

RoadMaterialDefinition ReadRoadMaterial(const Json& _json, const std::string& _where)
{
  RequireObject(_json, _where);
  RoadMaterialDefinition material;
  ReadString(_json, _where, "Name", material.Name);
  ReadColor(_json, _where, "SurfaceColor", material.SurfaceColor);
  ReadColor(_json, _where, "LineColor", material.LineColor);
  ReadColor(_json, _where, "WallColor", material.WallColor);
  return material;
}

Platform::Spline::ControlPoint ReadControlPoint(const Json& _json, const std::string& _where)
{
  Platform::Spline::ControlPoint point;
  if (_json.is_array())
  {
    point.position = ReadVector3(_json, _where);
    return point;
  }
  RequireObject(_json, _where);
  const Json* position = Find(_json, "Position");
  if (position == nullptr)
  {
    Fail(Member(_where, "Position"), "missing");
  }
  point.position = ReadVector3(*position, Member(_where, "Position"));
  ReadVector3(_json, _where, "Up", point.up);
  if (glm::length(point.up) < 1e-4F)
  {
    Fail(Member(_where, "Up"), "must not be zero");
  }
  point.up = glm::normalize(point.up);
  return point;
}

void ReadPositiveFloat(const Json& _object, const std::string& _where, std::string_view _name, float& _out)
{
  ReadFloat(_object, _where, _name, _out);
  if (!(_out > 0.0F))
  {
    Fail(Member(_where, _name), "must be above 0");
  }
}

RoadDefinition ReadRoad(const Json& _json, const std::string& _where)
{
  RequireObject(_json, _where);
  RoadDefinition road;
  const Json& points = RequireArray(_json, _where, "ControlPoints");
  for (size_t i = 0; i < points.size(); ++i)
  {
    road.ControlPoints.push_back(ReadControlPoint(points[i], Index(Member(_where, "ControlPoints"), i)));
  }
  if (road.ControlPoints.size() < 2)
  {
    Fail(Member(_where, "ControlPoints"), "a road needs at least 2 points");
  }
  for (size_t i = 1; i < road.ControlPoints.size(); ++i)
  {
    if (glm::distance(road.ControlPoints[i].position, road.ControlPoints[i - 1].position) < 1e-3F)
    {
      Fail(Index(Member(_where, "ControlPoints"), i), "repeats the point before it");
    }
  }
  ReadPositiveFloat(_json, _where, "Width", road.Width);
  ReadPositiveFloat(_json, _where, "Thickness", road.Thickness);
  ReadFloat(_json, _where, "WallHeight", road.WallHeight);
  ReadPositiveFloat(_json, _where, "WallThickness", road.WallThickness);
  ReadFloat(_json, _where, "BarrierHeight", road.BarrierHeight);
  if (road.BarrierHeight < 0.0F || (road.BarrierHeight != 0.0F && road.BarrierHeight < road.WallHeight))
  {
    Fail(Member(_where, "BarrierHeight"), "a barrier must be 0 (none) or stand at least as tall as the wall under it");
  }
  ReadPositiveFloat(_json, _where, "SampleSpacing", road.SampleSpacing);
  ReadString(_json, _where, "Tag", road.Tag);
  ReadLayer(_json, _where, "Layer", road.Layer);
  ReadString(_json, _where, "WallTag", road.WallTag);
  ReadLayer(_json, _where, "WallLayer", road.WallLayer);
  const Json& materials = RequireArray(_json, _where, "Materials");
  for (size_t i = 0; i < materials.size(); ++i)
  {
    road.Materials.push_back(ReadRoadMaterial(materials[i], Index(Member(_where, "Materials"), i)));
  }
  if (road.Materials.empty())
  {
    Fail(Member(_where, "Materials"), "the road needs at least one material");
  }
  return road;
}

void ReadAnchor(const Json& _object, const std::string& _where, std::optional<RoadAnchor>& _out)
{
  const Json* member = Find(_object, "OnRoad");
  if (member == nullptr)
  {
    return;
  }
  const std::string where = Member(_where, "OnRoad");
  RequireObject(*member, where);
  if (Find(_object, "Position") != nullptr)
  {
    Fail(where, "give either Position or OnRoad, not both");
  }
  RoadAnchor anchor;
  ReadFloat(*member, where, "Distance", anchor.Distance);
  ReadFloat(*member, where, "Lateral", anchor.Lateral);
  ReadFloat(*member, where, "Height", anchor.Height);
  if (anchor.Distance < 0.0F)
  {
    Fail(Member(where, "Distance"), "must not be negative");
  }
  _out = anchor;
}

BoxDefinition ReadBox(const Json& _json, const std::string& _where)
{
  RequireObject(_json, _where);
  BoxDefinition box;
  ReadString(_json, _where, "Name", box.Name);
  ReadString(_json, _where, "Group", box.Group);
  ReadVector3(_json, _where, "Position", box.Position);
  ReadAnchor(_json, _where, box.OnRoad);
  ReadVector3(_json, _where, "Size", box.Size);
  if (box.Size.x <= 0.0F || box.Size.y <= 0.0F || box.Size.z <= 0.0F)
  {
    Fail(Member(_where, "Size"), "every side must be above 0");
  }
  ReadVector3(_json, _where, "EulerAngles", box.EulerAngles);
  ReadString(_json, _where, "Tag", box.Tag);
  ReadLayer(_json, _where, "Layer", box.Layer);
  ReadBool(_json, _where, "HasCollider", box.HasCollider);
  ReadBool(_json, _where, "IsTrigger", box.IsTrigger);
  ReadBool(_json, _where, "Visible", box.Visible);
  ReadColor(_json, _where, "Color", box.Color);
  if (box.IsTrigger && !box.HasCollider)
  {
    Fail(Member(_where, "IsTrigger"), "a trigger needs a collider");
  }
  return box;
}

SpawnPointDefinition ReadSpawnPoint(const Json& _json, const std::string& _where)
{
  RequireObject(_json, _where);
  SpawnPointDefinition point;
  std::string type;
  ReadString(_json, _where, "Type", type);
  const auto parsed = SpawnPointTypeFromName(type);
  if (!parsed || *parsed == eSpawnPointType::None)
  {
    Fail(Member(_where, "Type"), "unknown spawn point type \"" + type + "\"");
  }
  point.Type = *parsed;
  point.Name = std::string(ToString(point.Type));
  ReadString(_json, _where, "Name", point.Name);
  ReadVector3(_json, _where, "Position", point.Position);
  ReadAnchor(_json, _where, point.OnRoad);
  ReadVector3(_json, _where, "EulerAngles", point.EulerAngles);
  ReadBool(_json, _where, "Active", point.Active);
  return point;
}

LevelObstacleDefinition ReadObstacle(const Json& _json, const std::string& _where)
{
  RequireObject(_json, _where);
  LevelObstacleDefinition placed;
  ObstacleDefinition& obstacle = placed.Obstacle;
  ReadString(_json, _where, "Name", obstacle.Name);
  std::string kind;
  ReadString(_json, _where, "Kind", kind);
  const auto parsed = ObstacleKindFromName(kind);
  if (!parsed)
  {
    Fail(Member(_where, "Kind"), "unknown obstacle kind \"" + kind + "\" (Pendulum, Pole or Spinner)");
  }
  obstacle.Kind = *parsed;
  ReadVector3(_json, _where, "Position", placed.Position);
  ReadAnchor(_json, _where, placed.OnRoad);
  ReadVector3(_json, _where, "EulerAngles", placed.EulerAngles);
  ReadColor(_json, _where, "Color", obstacle.Color);
  ReadString(_json, _where, "Tag", obstacle.Tag);
  ReadLayer(_json, _where, "Layer", obstacle.Layer);
  ReadFloat(_json, _where, "Angle", obstacle.Angle);
  ReadFloat(_json, _where, "Speed", obstacle.Speed);
  ReadFloat(_json, _where, "InitialTime", obstacle.InitialTime);
  ReadBool(_json, _where, "FlipY", obstacle.FlipY);
  ReadFloat(_json, _where, "ArmLength", obstacle.ArmLength);
  ReadFloat(_json, _where, "HeadSize", obstacle.HeadSize);
  ReadFloat(_json, _where, "GantryWidth", obstacle.GantryWidth);
  ReadVector3(_json, _where, "Size", obstacle.Size);
  ReadFloat(_json, _where, "LowerPos", obstacle.LowerPos);
  ReadFloat(_json, _where, "SpeedRaise", obstacle.SpeedRaise);
  ReadFloat(_json, _where, "SpeedLower", obstacle.SpeedLower);
  ReadFloat(_json, _where, "PauseAtTop", obstacle.PauseAtTop);
  ReadFloat(_json, _where, "PauseAtBottom", obstacle.PauseAtBottom);
  ReadFloat(_json, _where, "SpinSpeed", obstacle.SpinSpeed);
  ReadFloat(_json, _where, "BarLength", obstacle.BarLength);
  if (obstacle.ArmLength <= 0.0F || obstacle.HeadSize <= 0.0F || obstacle.BarLength <= 0.0F ||
      obstacle.Size.x <= 0.0F || obstacle.Size.y <= 0.0F || obstacle.Size.z <= 0.0F)
  {
    Fail(_where, "sizes must be above 0");
  }
  if (obstacle.PauseAtTop < 0.0F || obstacle.PauseAtBottom < 0.0F)
  {
    Fail(_where, "pauses must not be negative");
  }
  return placed;
}

SkyDefinition ReadSky(const Json& _json, const std::string& _where)
{
  RequireObject(_json, _where);
  SkyDefinition sky;
  ReadString(_json, _where, "Name", sky.Name);
  ReadColor(_json, _where, "Top", sky.Top);
  ReadColor(_json, _where, "Horizon", sky.Horizon);
  ReadColor(_json, _where, "Bottom", sky.Bottom);
  return sky;
}

ModifierDefinition ReadModifier(const Json& _json, const std::string& _where)
{
  RequireObject(_json, _where);
  ModifierDefinition modifier;
  ReadString(_json, _where, "ObjectToActivate", modifier.ObjectToActivate);
  ReadColor(_json, _where, "AmbientLightColor", modifier.AmbientLightColor);
  if (const Json* sky = Find(_json, "Sky"))
  {
    modifier.Sky = ReadSky(*sky, Member(_where, "Sky"));
  }
  std::string weather = "None";
  ReadString(_json, _where, "WeatherType", weather);
  const auto parsed = WeatherFromName(weather);
  if (!parsed)
  {
    Fail(Member(_where, "WeatherType"), "unknown weather \"" + weather + "\"");
  }
  modifier.WeatherType = *parsed;
  return modifier;
}

LevelDefinition ReadLevel(const Json& _json)
{
  RequireObject(_json, "");
  LevelDefinition level;
  ReadString(_json, "", "Name", level.Name);
  const Json* road = Find(_json, "Road");
  if (road == nullptr)
  {
    Fail("Road", "missing");
  }
  level.Road = ReadRoad(*road, "Road");
  if (const Json* boxes = OptionalArray(_json, "", "Boxes"))
  {
    for (size_t i = 0; i < boxes->size(); ++i)
    {
      level.Boxes.push_back(ReadBox((*boxes)[i], Index("Boxes", i)));
    }
  }
  if (const Json* obstacles = OptionalArray(_json, "", "Obstacles"))
  {
    for (size_t i = 0; i < obstacles->size(); ++i)
    {
      level.Obstacles.push_back(ReadObstacle((*obstacles)[i], Index("Obstacles", i)));
    }
  }
  const Json& points = RequireArray(_json, "", "SpawnPoints");
  for (size_t i = 0; i < points.size(); ++i)
  {
    level.SpawnPoints.push_back(ReadSpawnPoint(points[i], Index("SpawnPoints", i)));
  }
  const Json& modifiers = RequireArray(_json, "", "Modifiers");
  for (size_t i = 0; i < modifiers.size(); ++i)
  {
    level.Modifiers.push_back(ReadModifier(modifiers[i], Index("Modifiers", i)));
  }
  return level;
}

int HexDigit(char _c)
{
  if (_c >= '0' && _c <= '9')
  {
    return _c - '0';
  }
  if (_c >= 'a' && _c <= 'f')
  {
    return _c - 'a' + 10;
  }
  if (_c >= 'A' && _c <= 'F')
  {
    return _c - 'A' + 10;
  }
  return -1;
}
}  // namespace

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

std::optional<Platform::Vector4> LevelDefinitionReader::ParseColor(std::string_view _text)
{
  if ((_text.size() != 7 && _text.size() != 9) || _text[0] != '#')
  {
    return std::nullopt;
  }
  Platform::Vector4 color{0.0F, 0.0F, 0.0F, 1.0F};
  const size_t channels = (_text.size() - 1) / 2;
  for (size_t c = 0; c < channels; ++c)
  {
    const int high = HexDigit(_text[1 + c * 2]);
    const int low = HexDigit(_text[2 + c * 2]);
    if (high < 0 || low < 0)
    {
      return std::nullopt;
    }
    color[static_cast<int>(c)] = static_cast<float>(high * 16 + low) / 255.0F;
  }
  return color;
}

std::optional<LevelDefinition> LevelDefinitionReader::Parse(const nlohmann::ordered_json& _json, std::string* _error)
{
  try
  {
    return ReadLevel(_json);
  }
  catch (const LevelFault& fault)
  {
    if (_error != nullptr)
    {
      *_error = fault.what();
    }
  }
  catch (const nlohmann::json::exception& fault)
  {
    if (_error != nullptr)
    {
      *_error = fault.what();
    }
  }
  return std::nullopt;
}

std::optional<LevelDefinition> LevelDefinitionReader::Load(std::string_view _name, std::string* _error)
{
  const std::string path = "levels/" + std::string(_name);
  std::string error;
  const auto json = Platform::Resources::LoadJson(path, &error);
  if (!json)
  {
    if (_error != nullptr)
    {
      *_error = error;
    }
    return std::nullopt;
  }
  auto level = Parse(*json, &error);
  if (!level && _error != nullptr)
  {
    *_error = "level \"" + path + "\": " + error;
  }
  return level;
}
}  // namespace Morvel
