// The data file reader: a small pier file read the way the game's data files are read,
// with each kind of fault, faults collected together, and member paths through nested
// objects, lists and named entries.

#include <map>

#include <gtest/gtest.h>

#include "platform/runtime/DataReader.h"

namespace
{
using Platform::DataNode;
using Platform::DataRange;
using Platform::DataReader;
using Platform::Presence;
using Platform::Vector2;
using Platform::Vector3;
using Platform::Vector4;
using Json = nlohmann::ordered_json;

enum class eWood
{
  Oak,
  Pine
};

std::optional<eWood> WoodFromName(std::string_view _name)
{
  if (_name == "Oak")
  {
    return eWood::Oak;
  }
  if (_name == "Pine")
  {
    return eWood::Pine;
  }
  return std::nullopt;
}

struct Post
{
  Vector3 Position{0.0F};
  float Height = 1.0F;
};

struct Pier
{
  std::string Name;
  float Length = 10.0F;
  int Planks = 4;
  uint32_t Mask = 0;
  bool Lit = false;
  Vector4 Paint{1.0F, 1.0F, 1.0F, 1.0F};
  eWood Wood = eWood::Oak;
  Vector2 Offset{0.0F};
  float Tide = 0.5F;
  std::vector<Post> Posts;
  bool HasLamp = false;
  Vector4 LampColour{0.0F};
  float GlowRadius = 2.0F;
  std::map<std::string, float> Moorings;
};

void ReadPier(DataNode& _root, Pier& _pier)
{
  _root.String("Name", _pier.Name, Presence::Required);
  _root.Float("Length", _pier.Length, DataRange::Above(0));
  _root.Int("Planks", _pier.Planks, DataRange::AtLeast(1));
  _root.UInt32("Mask", _pier.Mask);
  _root.Bool("Lit", _pier.Lit);
  _root.Colour("Paint", _pier.Paint);
  _root.Enum("Wood", _pier.Wood, WoodFromName, "wood", "Oak or Pine");
  _root.Vector("Offset", _pier.Offset);
  _root.Float("Tide", _pier.Tide, DataRange::Between(0, 1), Presence::Nullable);
  _root.ObjectList("Posts",
                   [&](DataNode& _item)
                   {
                     Post& post = _pier.Posts.emplace_back();
                     _item.Vector("Position", post.Position, Presence::Required);
                     _item.Float("Height", post.Height);
                   });
  _pier.HasLamp = _root.Object("Lamp",
                               [&](DataNode& _lamp)
                               {
                                 _lamp.Colour("Colour", _pier.LampColour, Presence::Required);
                                 _lamp.Object("Glow", [&](DataNode& _glow)
                                              { _glow.Float("Radius", _pier.GlowRadius, DataRange::NotNegative()); });
                               });
  _root.Entries("Moorings", [&](const std::string& _name, DataNode& _mooring)
                { _mooring.Float("Depth", _pier.Moorings[_name], {}, Presence::Required); });
  if (_pier.Lit && !_pier.HasLamp)
  {
    _root.Fault("Lit", "a lit pier needs a Lamp");
  }
}

std::vector<std::string> FaultsOf(const Json& _json, Pier& _pier)
{
  DataReader reader("piers/test.json");
  const bool ok = reader.Read(_json, [&](DataNode& _root) { ReadPier(_root, _pier); });
  EXPECT_EQ(ok, reader.Ok());
  return reader.Faults();
}

TEST(DataReaderTest, AGoodFileFillsEveryMember)
{
  const Json json = Json::parse(R"({
    "_note": "members starting with _ are notes",
    "Name": "North", "Length": 42.5, "Planks": 12, "Mask": 4294967295, "Lit": true, "Paint": "#ff8000",
    "Wood": "Pine", "Offset": [1, -2], "Tide": 0.25,
    "Posts": [{"Position": [1, 2, 3]}, {"Position": [4, 5, 6], "Height": 3}],
    "Lamp": {"Colour": "#00000080", "Glow": {"Radius": 0}},
    "Moorings": {"east": {"Depth": 3}, "west": {"Depth": 4.5}}
  })");
  Pier pier;
  EXPECT_EQ(FaultsOf(json, pier), std::vector<std::string>{});
  EXPECT_EQ(pier.Name, "North");
  EXPECT_FLOAT_EQ(pier.Length, 42.5F);
  EXPECT_EQ(pier.Planks, 12);
  EXPECT_EQ(pier.Mask, 0xFFFFFFFFU);
  EXPECT_TRUE(pier.Lit);
  EXPECT_EQ(pier.Paint, Vector4(1.0F, 128.0F / 255.0F, 0.0F, 1.0F));
  EXPECT_EQ(pier.Wood, eWood::Pine);
  EXPECT_EQ(pier.Offset, Vector2(1.0F, -2.0F));
  EXPECT_FLOAT_EQ(pier.Tide, 0.25F);
  ASSERT_EQ(pier.Posts.size(), 2U);
  EXPECT_EQ(pier.Posts[1].Position, Vector3(4.0F, 5.0F, 6.0F));
  EXPECT_FLOAT_EQ(pier.Posts[0].Height, 1.0F);
  EXPECT_FLOAT_EQ(pier.Posts[1].Height, 3.0F);
  EXPECT_TRUE(pier.HasLamp);
  EXPECT_FLOAT_EQ(pier.LampColour.a, 128.0F / 255.0F);
  EXPECT_FLOAT_EQ(pier.GlowRadius, 0.0F);
  EXPECT_EQ(pier.Moorings, (std::map<std::string, float>{{"east", 3.0F}, {"west", 4.5F}}));
}

TEST(DataReaderTest, AbsentAndNullMembersKeepTheirDefaults)
{
  Pier pier;
  EXPECT_EQ(FaultsOf(Json::parse(R"({"Name": "South", "Tide": null})"), pier), std::vector<std::string>{});
  const Pier defaults;
  EXPECT_EQ(pier.Length, defaults.Length);
  EXPECT_EQ(pier.Planks, defaults.Planks);
  EXPECT_EQ(pier.Paint, defaults.Paint);
  EXPECT_EQ(pier.Wood, defaults.Wood);
  EXPECT_EQ(pier.Tide, defaults.Tide);
  EXPECT_FALSE(pier.HasLamp);
  EXPECT_TRUE(pier.Posts.empty());
}

struct FaultCase
{
  const char* members;  // added to {"Name": "N"} (or replacing it)
  std::vector<std::string> faults;
};

TEST(DataReaderTest, EachFaultNamesTheFileAndTheMemberPath)
{
  const FaultCase cases[] = {
      {R"("Name": 3)", {"piers/test.json: Name: expected a string, not 3"}},
      {R"("Length": "long")", {"piers/test.json: Length: expected a number, not \"long\""}},
      {R"("Length": 0)", {"piers/test.json: Length: must be above 0"}},
      {R"("Length": 1e300)", {"piers/test.json: Length: expected a finite number"}},
      {R"("Planks": 0)", {"piers/test.json: Planks: must be at least 1"}},
      {R"("Planks": 2.5)", {"piers/test.json: Planks: expected a 32-bit integer, not 2.5"}},
      {R"("Planks": 3000000000)", {"piers/test.json: Planks: expected a 32-bit integer, not 3000000000"}},
      {R"("Planks": -3000000000)", {"piers/test.json: Planks: expected a 32-bit integer, not -3000000000"}},
      {R"("Mask": -1)", {"piers/test.json: Mask: expected a 32-bit unsigned integer, not -1"}},
      {R"("Mask": 4294967296)", {"piers/test.json: Mask: expected a 32-bit unsigned integer, not 4294967296"}},
      {R"("Lit": "yes")", {"piers/test.json: Lit: expected true or false, not \"yes\""}},
      {R"("Paint": "#12345")", {"piers/test.json: Paint: \"#12345\" is not a colour \"#rrggbb\" or \"#rrggbbaa\""}},
      {R"("Paint": [1, 1, 1])", {"piers/test.json: Paint: expected a colour \"#rrggbb\" or \"#rrggbbaa\", not a list"}},
      {R"("Wood": "Teak")", {"piers/test.json: Wood: unknown wood \"Teak\" (Oak or Pine)"}},
      {R"("Wood": 1)", {"piers/test.json: Wood: expected a string, not 1"}},
      {R"("Offset": [1])", {"piers/test.json: Offset: expected 2 numbers, not a list"}},
      {R"("Offset": [1, "a"])", {"piers/test.json: Offset[1]: expected a number, not \"a\""}},
      {R"("Tide": 1.5)", {"piers/test.json: Tide: must be between 0 and 1"}},
      {R"("Lenght": 3, "_Lenght": 3)", {"piers/test.json: Lenght: unknown member"}},
      {R"("Posts": {})", {"piers/test.json: Posts: expected a list, not an object"}},
      {R"("Posts": [{"Position": [0, 0, 0]}, 7])", {"piers/test.json: Posts[1]: expected an object, not 7"}},
      {R"("Posts": [{"Position": [0, 0, 0]}, {"Position": [0, 0, 0], "Hight": 2}])",
       {"piers/test.json: Posts[1].Hight: unknown member"}},
      {R"("Posts": [{}])", {"piers/test.json: Posts[0].Position: missing"}},
      {R"("Posts": [{"Position": [0, 0, true]}])",
       {"piers/test.json: Posts[0].Position[2]: expected a number, not true"}},
      {R"("Lamp": {"Colour": "red"})",
       {"piers/test.json: Lamp.Colour: \"red\" is not a colour \"#rrggbb\" or \"#rrggbbaa\""}},
      {R"("Lamp": {"Colour": "#ffffff", "Glow": {"Radius": -1}})",
       {"piers/test.json: Lamp.Glow.Radius: must not be negative"}},
      {R"("Lamp": "bright")", {"piers/test.json: Lamp: expected an object, not \"bright\""}},
      {R"("Moorings": {"north": {"Depth": "deep"}})",
       {"piers/test.json: Moorings.north.Depth: expected a number, not \"deep\""}},
      {R"("Moorings": {"north": {}})", {"piers/test.json: Moorings.north.Depth: missing"}},
      {R"("Lit": true)", {"piers/test.json: Lit: a lit pier needs a Lamp"}},
      // Several faults are all reported, in reading order, the unknown members last.
      {R"("Extra": 1, "Length": -1, "Wood": "Teak", "Posts": [{"Height": "tall"}])",
       {"piers/test.json: Length: must be above 0", "piers/test.json: Wood: unknown wood \"Teak\" (Oak or Pine)",
        "piers/test.json: Posts[0].Position: missing",
        "piers/test.json: Posts[0].Height: expected a number, not \"tall\"", "piers/test.json: Extra: unknown member"}},
  };
  for (const FaultCase& c : cases)
  {
    SCOPED_TRACE(c.members);
    Json json = Json::parse(std::string("{") + c.members + "}");
    if (!json.contains("Name"))
    {
      json["Name"] = "N";
    }
    Pier pier;
    EXPECT_EQ(FaultsOf(json, pier), c.faults);
  }
}

TEST(DataReaderTest, TheFileItselfMustBeAnObject)
{
  Pier pier;
  EXPECT_EQ(FaultsOf(Json::parse("[1, 2]"), pier),
            std::vector<std::string>{"piers/test.json: expected an object, not a list"});
  EXPECT_EQ(FaultsOf(Json::parse("{}"), pier), std::vector<std::string>{"piers/test.json: Name: missing"});
}

TEST(DataReaderTest, ErrorJoinsEveryFaultOnOneLine)
{
  DataReader reader("piers/test.json");
  Pier pier;
  EXPECT_FALSE(reader.Read(Json::parse(R"({"Length": 0})"), [&](DataNode& _root) { ReadPier(_root, pier); }));
  EXPECT_EQ(reader.Error(), "piers/test.json: Name: missing; piers/test.json: Length: must be above 0");
}

TEST(DataReaderTest, LoadNamesTheFileUnderTheAssetsFolder)
{
  DataReader reader;
  bool named = false;
  EXPECT_FALSE(reader.Load("levels/level01", [&](DataNode& _root) { _root.Bool("Name", named); }));
  ASSERT_FALSE(reader.Faults().empty());
  EXPECT_TRUE(reader.Faults().front().starts_with("levels/level01.json: Name: expected true or false, not \""))
      << reader.Faults().front();

  DataReader missing;
  EXPECT_FALSE(missing.Load("levels/no_such_level", [](DataNode&) { ADD_FAILURE() << "read a missing file"; }));
  ASSERT_EQ(missing.Faults().size(), 1U);
  EXPECT_NE(missing.Error().find("levels/no_such_level"), std::string::npos) << missing.Error();
}

TEST(DataReaderTest, ColoursReadBothLengthsAndRefuseTheRest)
{
  struct Case
  {
    const char* text;
    std::optional<Vector4> colour;
  };
  const Case cases[] = {
      {"#ff8000", Vector4(1.0F, 128.0F / 255.0F, 0.0F, 1.0F)},
      {"#00000080", Vector4(0.0F, 0.0F, 0.0F, 128.0F / 255.0F)},
      {"#FFffFF", Vector4(1.0F)},
      {"ff8000", std::nullopt},
      {"#gg8000", std::nullopt},
      {"#12345", std::nullopt},
      {"#1234567", std::nullopt},
      {"#", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DataNode::ParseColour(c.text), c.colour);
  }
}
}  // namespace
