// The level file reader: level 1 as shipped, and the faults a hand-edited level can have.

#include <gtest/gtest.h>

#include "race/level/LevelDefinitionReader.h"
#include "race/level/LevelPlacement.h"

namespace
{
using Morvel::eSpawnPointType;
using Morvel::LevelDefinitionReader;
using Json = nlohmann::ordered_json;

// Checks how level JSON turns into a definition or into an error text, and how places on a road
// turn into poses. Most tests take this small valid level, change a few members and parse the
// result; it is returned by value, so each test edits its own copy. A failed parse gives an empty
// result and fills the error string with the path of the faulty member. The shipped level is
// loaded from its file instead and checked for what a race needs, while the placement test works
// on a spline alone.
Json MinimalLevel()
{
  return Json::parse(R"({
    "Name": "Test",
    "Road": {"ControlPoints": [[0, 0, 0], [0, 0, 100]], "Materials": [{"Name": "a"}]},
    "SpawnPoints": [{"Type": "PlayerCar", "OnRoad": {"Distance": 10}}],
    "Modifiers": [{}]
  })");
}

TEST(LevelOneData, HasEverythingTheRaceNeeds)
{
  std::string error;
  const auto level = LevelDefinitionReader::Load("level01", &error);
  ASSERT_TRUE(level) << error;
  // The length comes from a spline through the same control points, and later serves as the limit
  // for boxes placed along the road.
  const Platform::Spline road(level->Road.ControlPoints);
  EXPECT_GT(road.Length(), 250.0F);
  EXPECT_LT(road.Length(), 500.0F);

  for (const auto type : {eSpawnPointType::PlayerCar, eSpawnPointType::Cannon, eSpawnPointType::Podium,
                          eSpawnPointType::MaxDistanceDestroy})
  {
    // Exactly one of each, since the order check below takes the first spawn point of a type as
    // the one that counts.
    EXPECT_EQ(level->SpawnPointsOfType(type).size(), 1U) << Morvel::ToString(type);
  }
  EXPECT_GE(level->SpawnPointsOfType(eSpawnPointType::AICar).size(), 4U);
  EXPECT_GE(level->Modifiers.size(), 2U);
  EXPECT_GE(level->Road.Materials.size(), 1U);

  int goals = 0;
  int speeders = 0;
  int killZones = 0;
  for (const auto& box : level->Boxes)
  {
    // Tag and trigger flag must both match: a solid box tagged Goal isn't counted. Kill zones
    // below are counted by tag alone.
    goals += box.Tag == "Goal" && box.IsTrigger ? 1 : 0;
    speeders += box.Tag == "Speeder" && box.IsTrigger ? 1 : 0;
    killZones += box.Tag == "Destroy" ? 1 : 0;
    // Boxes placed by world position have no road distance and are skipped; the others may lie up
    // to 1 m past the road's end.
    if (box.OnRoad)
    {
      EXPECT_LE(box.OnRoad->Distance, road.Length() + 1.0F) << box.Name;
    }
  }
  EXPECT_EQ(goals, 1);
  EXPECT_GE(speeders, 2);
  EXPECT_GE(killZones, 1);

  // Every sub-level's decoration group exists, and the order along the road makes sense:
  // start, then the knock-out marker, then the goal, then the cannon.
  for (const auto& modifier : level->Modifiers)
  {
    bool found = false;
    for (const auto& box : level->Boxes)
    {
      // One box naming the group is enough, because groups exist only as names carried by boxes in
      // this data.
      found = found || box.Group == modifier.ObjectToActivate;
    }
    EXPECT_TRUE(found) << modifier.ObjectToActivate;
  }
  // Works for types placed by road distance; a spawn point given by world position would have no
  // OnRoad to read.
  const auto distanceOf = [&](eSpawnPointType _type)
  { return level->SpawnPointsOfType(_type).front()->OnRoad->Distance; };
  float goal = 0.0F;
  for (const auto& box : level->Boxes)
  {
    goal = box.Tag == "Goal" ? box.OnRoad->Distance : goal;
  }
  EXPECT_LT(distanceOf(eSpawnPointType::PlayerCar), distanceOf(eSpawnPointType::MaxDistanceDestroy));
  EXPECT_LT(distanceOf(eSpawnPointType::MaxDistanceDestroy), goal);
  EXPECT_LT(goal, distanceOf(eSpawnPointType::Cannon));
}

TEST(LevelDefinitionReader, MinimalLevelGetsDefaults)
{
  std::string error;
  const auto level = LevelDefinitionReader::Parse(MinimalLevel(), &error);
  ASSERT_TRUE(level) << error;
  // The minimal spawn point has no name, so it takes the name of its type.
  EXPECT_EQ(level->SpawnPoints[0].Name, "PlayerCar");
  // The modifier is an empty object, so its weather and light are pure defaults. Colours are held
  // from 0 to 1: a red of 200 is 200 / 255, about 0.784.
  EXPECT_EQ(level->Modifiers[0].WeatherType, Morvel::eWeather::None);
  EXPECT_NEAR(level->Modifiers[0].AmbientLightColor.r, 200.0F / 255.0F, 1e-6F);
  EXPECT_EQ(level->Road.Layer, 8);
}

// One edit to the minimal level and the complaint it must cause. The value is JSON text instead of
// a typed field, so a case can put a string, list or object where a number belongs.
struct FaultCase
{
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  const char* pointer;   // JSON pointer of the member to replace
  const char* value;     // its new value, as JSON
  const char* expected;  // part of the error
};

class LevelDefinitionFaults : public ::testing::TestWithParam<FaultCase>
{
};

TEST_P(LevelDefinitionFaults, AreRefusedWithTheMemberNamed)
{
  const FaultCase& fault = GetParam();
  Json json = MinimalLevel();
  // Indexing by pointer replaces a member that exists and creates one that doesn't. The minimal
  // level has no Width or Boxes, for example, so those cases add them.
  json[Json::json_pointer(fault.pointer)] = Json::parse(fault.value);
  std::string error;
  EXPECT_FALSE(LevelDefinitionReader::Parse(json, &error));
  // Only part of the text is compared, so a case stays valid if the rest of the message changes.
  EXPECT_NE(error.find(fault.expected), std::string::npos) << error;
}

// Neighbouring cases separate rules that look alike. 1e308 fits a double but not a float, so it is
// refused as not finite, while 1e30 fits a float and fails the limit of 1000 instead. A barrier of
// -5 breaks the range, whereas 1 is refused by the separate rule for low barriers.
// OnlyComputerSpawns retypes the sole spawn point, which leaves the list filled but without a
// PlayerCar.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelDefinitionFaults,
    ::testing::Values(
        FaultCase{"OnePoint", "/Road/ControlPoints", "[[0, 0, 0]]", "Road.ControlPoints: a road needs at least 2"},
        FaultCase{"RepeatedPoint", "/Road/ControlPoints", "[[0, 0, 0], [0, 0, 0]]", "ControlPoints[1]: repeats"},
        FaultCase{"PointNotVector", "/Road/ControlPoints/1", "[0, 1]", "ControlPoints[1]: expected 3 numbers"},
        FaultCase{"NoMaterials", "/Road/Materials", "[]", "at least one material"},
        FaultCase{"BadColour", "/Road/Materials/0/SurfaceColor", "\"#12345\"", "Materials[0].SurfaceColor"},
        FaultCase{"NegativeWidth", "/Road/Width", "-3", "Road.Width: must be above 0"},
        FaultCase{"BarrierUnderWall", "/Road/BarrierHeight", "1", "Road.BarrierHeight: a barrier must be 0"},
        FaultCase{"NegativeBarrier", "/Road/BarrierHeight", "-5", "Road.BarrierHeight: must be between 0"},
        FaultCase{"UnknownLayer", "/Road/Layer", "\"Sky\"", "unknown layer \"Sky\""},
        FaultCase{"UnknownSpawn", "/SpawnPoints/0/Type", "\"Cat\"", "SpawnPoints[0].Type: unknown spawn point"},
        FaultCase{"NoneSpawn", "/SpawnPoints/0/Type", "\"None\"", "unknown spawn point type \"None\""},
        FaultCase{"NegativeDistance", "/SpawnPoints/0/OnRoad/Distance", "-1", "OnRoad.Distance"},
        FaultCase{"BothPlaces", "/SpawnPoints/0/Position", "[0, 0, 0]", "either Position or OnRoad"},
        FaultCase{"UnknownWeather", "/Modifiers/0/WeatherType", "\"Fog\"", "unknown weather \"Fog\""},
        FaultCase{"FlatBox", "/Boxes", "[{\"Size\": [1, 0, 1]}]", "Boxes[0].Size: every side"},
        FaultCase{"TriggerWithoutCollider", "/Boxes", "[{\"IsTrigger\": true, \"HasCollider\": false}]",
                  "a trigger needs a collider"},
        FaultCase{"NanNumber", "/Road/Width", "\"wide\"", "Road.Width: expected a number"},
        FaultCase{"NoSpawnList", "/SpawnPoints", "{}", "SpawnPoints: expected a list"},
        FaultCase{"UnknownObstacle", "/Obstacles", "[{\"Kind\": \"Windmill\"}]",
                  "Obstacles[0].Kind: unknown obstacle kind \"Windmill\""},
        FaultCase{"ObstacleWithoutSize", "/Obstacles", "[{\"Kind\": \"Pole\", \"Size\": [4, 0, 4]}]",
                  "Obstacles[0]: sizes must be above 0"},
        FaultCase{"NegativePause", "/Obstacles", "[{\"Kind\": \"Pole\", \"PauseAtTop\": -1}]",
                  "Obstacles[0]: pauses must not be negative"},
        FaultCase{"MisspeltMember", "/Boxes", "[{\"Colour\": \"#ffffff\"}]", "Boxes[0].Colour: unknown member"},
        FaultCase{"SpawnWithoutType", "/SpawnPoints/0", "{\"OnRoad\": {\"Distance\": 1}}",
                  "SpawnPoints[0].Type: missing"},
        FaultCase{"WidthBeyondAFloat", "/Road/Width", "1e308", "Road.Width: expected a finite number"},
        FaultCase{"WidthBeyondAnyRoad", "/Road/Width", "1e30", "Road.Width: must be at most 1000"},
        FaultCase{"NegativeWallHeight", "/Road/WallHeight", "-1", "Road.WallHeight: must be between 0 and 1000"},
        FaultCase{"NoSpawnPoints", "/SpawnPoints", "[]", "SpawnPoints: the level needs a PlayerCar spawn point"},
        FaultCase{"OnlyComputerSpawns", "/SpawnPoints/0/Type", "\"AICar\"",
                  "SpawnPoints: the level needs a PlayerCar spawn point"}),
    [](const ::testing::TestParamInfo<FaultCase>& _info) { return std::string(_info.param.name); });

TEST(LevelDefinitionReader, EveryFaultIsReportedAtOnce)
{
  Json json = MinimalLevel();
  // Zero is the edge of the rule: a width must be above it, not merely not negative.
  json["Road"]["Width"] = 0;
  // The first box is empty and adds no fault, so defaults fill a whole box and the error must
  // still name index 1 for the second.
  json["Boxes"] = Json::parse(R"([{}, {"Size": [1, 1, -1], "Visble": false}])");
  json["Modifiers"][0]["WeatherType"] = "Fog";
  std::string error;
  EXPECT_FALSE(LevelDefinitionReader::Parse(json, &error));
  // The whole text is compared: faults are joined by "; " and come in the order road, boxes,
  // modifiers. Both faults of the second box appear, so the reader goes on after the first fault
  // even within one object.
  EXPECT_EQ(error,
            "Road.Width: must be above 0; Boxes[1].Size: every side must be above 0; Boxes[1].Visble: unknown member; "
            "Modifiers[0].WeatherType: unknown weather \"Fog\"");
}

TEST(LevelDefinitionReader, MissingFileNamesThePath)
{
  std::string error;
  EXPECT_FALSE(LevelDefinitionReader::Load("no_such_level", &error));
  // The path is searched for as a part, so the folder in front and the file ending are left open.
  EXPECT_NE(error.find("levels/no_such_level"), std::string::npos) << error;
}

TEST(LevelDefinitionReader, ColoursReadBothLengths)
{
  Json json = MinimalLevel();
  json["Road"]["Materials"][0]["SurfaceColor"] = "#ff8000";
  // The last two of eight digits are the alpha: 80 is 128 in decimal, so 128 / 255, about 0.502.
  // The six-digit colour above has no alpha and must come out opaque.
  json["Road"]["Materials"][0]["LineColor"] = "#00000080";
  std::string error;
  const auto level = LevelDefinitionReader::Parse(json, &error);
  ASSERT_TRUE(level) << error;
  const Morvel::RoadMaterialDefinition& material = level->Road.Materials[0];
  EXPECT_FLOAT_EQ(material.SurfaceColor.r, 1.0F);
  EXPECT_NEAR(material.SurfaceColor.g, 128.0F / 255.0F, 1e-6F);
  EXPECT_FLOAT_EQ(material.SurfaceColor.a, 1.0F);
  EXPECT_NEAR(material.LineColor.a, 128.0F / 255.0F, 1e-6F);
}

TEST(LevelPlacement, RoadPlacesFollowTheRoad)
{
  // A road that climbs at 45 degrees: a place 10 m along and 2 m right, 1 m up, stands on
  // the slope and is tilted with it.
  const Platform::Spline road = Platform::Spline::Through({{0, 0, 0}, {0, 50, 50}, {0, 100, 100}});
  // Worked through with s = 0.7071: 10 m along gives y = z = 7.07, and the slope's up is (0, s,
  // -s), so 1 m up adds 0.71 to y and takes 0.71 from z, giving y = 7.78 and z = 6.36. The 2 m to
  // the right are pure x, since the road doesn't turn.
  const Morvel::LevelPose pose =
      Morvel::LevelPlacement::Resolve(road, {}, Morvel::RoadAnchor{10.0F, 2.0F, 1.0F}, {0, 0, 0});
  const float s = std::sqrt(0.5F);
  EXPECT_NEAR(pose.Position.x, 2.0F, 1e-3F);
  EXPECT_NEAR(pose.Position.y, 10.0F * s + s, 1e-2F);
  EXPECT_NEAR(pose.Position.z, 10.0F * s - s, 1e-2F);
  const Platform::Vector3 forward = pose.Rotation * Platform::Axis::FORWARD;
  EXPECT_NEAR(forward.y, s, 1e-3F);

  // Without a road anchor the position is taken as it is and the road plays no part; a yaw of 90
  // degrees turns forward from +Z to +X.
  const Morvel::LevelPose world = Morvel::LevelPlacement::Resolve(road, {1, 2, 3}, std::nullopt, {0, 90, 0});
  EXPECT_EQ(world.Position, Platform::Vector3(1, 2, 3));
  EXPECT_NEAR((world.Rotation * Platform::Axis::FORWARD).x, 1.0F, 1e-5F);
}
}  // namespace

TEST(LevelDefinitionReader, ObstaclesReadTheirKindPlaceAndNumbers)
{
  Json json = MinimalLevel();
  // The three entries differ in what they leave out: the first is placed on the road with a side
  // offset, the second by world position, the third by distance alone and without a name.
  json["Obstacles"] = Json::parse(R"([
    {"Name": "Swing", "Kind": "Pendulum", "OnRoad": {"Distance": 40, "Lateral": 2}, "Angle": 55, "Speed": 2.5,
     "InitialTime": 0.5, "FlipY": true, "Color": "#ff0000"},
    {"Kind": "Pole", "Position": [1, 2, 3], "PauseAtBottom": 1.5, "LowerPos": 3},
    {"Kind": "Spinner", "OnRoad": {"Distance": 10}, "SpinSpeed": -120}
  ])");
  std::string error;
  const auto level = LevelDefinitionReader::Parse(json, &error);
  // Asserted, not just expected, because the lines below dereference the level and index its
  // obstacles.
  ASSERT_TRUE(level.has_value()) << error;
  ASSERT_EQ(level->Obstacles.size(), 3U);
  const Morvel::LevelObstacleDefinition& swing = level->Obstacles[0];
  EXPECT_EQ(swing.Obstacle.Name, "Swing");
  EXPECT_EQ(swing.Obstacle.Kind, Morvel::eObstacleKind::Pendulum);
  ASSERT_TRUE(swing.OnRoad.has_value());
  EXPECT_FLOAT_EQ(swing.OnRoad->Lateral, 2.0F);
  EXPECT_FLOAT_EQ(swing.Obstacle.Angle, 55.0F);
  EXPECT_TRUE(swing.Obstacle.FlipY);
  EXPECT_EQ(swing.Obstacle.Color, Platform::Vector4(1.0F, 0.0F, 0.0F, 1.0F));
  // The JSON gives no tag, so this is the default.
  EXPECT_EQ(swing.Obstacle.Tag, "Obstacle");
  const Morvel::LevelObstacleDefinition& pole = level->Obstacles[1];
  EXPECT_EQ(pole.Obstacle.Kind, Morvel::eObstacleKind::Pole);
  // An entry with a Position must leave OnRoad empty, since that is what selects the world
  // placement.
  EXPECT_FALSE(pole.OnRoad.has_value());
  EXPECT_EQ(pole.Position, Platform::Vector3(1.0F, 2.0F, 3.0F));
  EXPECT_FLOAT_EQ(pole.Obstacle.PauseAtBottom, 1.5F);
  // A negative spin speed is kept with its sign, unlike a negative pause, which the reader
  // refuses.
  EXPECT_FLOAT_EQ(level->Obstacles[2].Obstacle.SpinSpeed, -120.0F);
}
