// The menu scenes' look file: the shipped file reads cleanly, and each kind of fault is
// named with its member path and refuses the file.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/scenes/MenuSceneLook.h"

namespace
{
using Morvel::MenuSceneLook;
using Json = nlohmann::ordered_json;

// Builds a small valid look afresh on each call, so a case can damage its own copy without
// touching the next. Only Inventory is present and the stand's height is left out; the tests below
// depend on both gaps.
Json Garage()
{
  return Json::parse(R"({"Scenes": {"Inventory": {
      "SkyTop": "#102030", "Camera": {"Position": [0, 2, -6], "LookAt": [0, 1, 0], "FieldOfView": 40},
      "Stand": {"Radius": 2, "TurnSpeed": 30},
      "Props": [{"Shape": "Cylinder", "Position": [1, 0, 2], "Size": [2, 1, 2], "Spin": 10}]}}})");
}

TEST(MenuSceneLookTest, TheShippedLooksReadWithoutFaults)
{
  for (const char* scene : {"Inventory", "Store", "TOS"})
  {
    std::vector<std::string> faults;
    EXPECT_TRUE(MenuSceneLook::Read(MenuSceneLook::FILE, scene, faults).has_value()) << scene;
    EXPECT_EQ(faults, std::vector<std::string>{}) << scene;
  }
}

TEST(MenuSceneLookTest, ALookReadsIntoItsValues)
{
  std::vector<std::string> faults;
  const auto look = MenuSceneLook::FromJson(Garage(), "Inventory", faults);
  ASSERT_TRUE(look.has_value());
  EXPECT_FLOAT_EQ(look->FieldOfView, 40.0F);
  EXPECT_FLOAT_EQ(look->CarStand.Radius, 2.0F);
  EXPECT_FLOAT_EQ(look->CarStand.Height, MenuSceneLook{}.CarStand.Height);  // absent: the default
  ASSERT_EQ(look->Props.size(), 1U);
  EXPECT_EQ(look->Props[0].Shape, MenuSceneLook::eShape::Cylinder);
  // The red byte of #102030 is 0x10, so 16 / 255, about 0.063, is expected.
  EXPECT_NEAR(look->SkyTop.r, 0x10 / 255.0F, 1e-6F);
}

TEST(MenuSceneLookTest, FaultsAreNamedAndRefuseTheFile)
{
  struct Case
  {
    const char* what;
    const char* pointer;  // JSON pointer of the member to change
    Json value;
    const char* fault;
  };
  // Each fault text is a fragment looked for inside the message, so it may leave out the start of
  // the path.
  const std::vector<Case> cases = {
      {"unknown shape", "/Scenes/Inventory/Props/0/Shape", "Cone", "Scenes.Inventory.Props[0].Shape: unknown shape"},
      {"flat prop", "/Scenes/Inventory/Props/0/Size", Json::array({1, 0, 1}),
       "Props[0].Size: every edge must be above 0"},
      {"camera too wide", "/Scenes/Inventory/Camera/FieldOfView", 170,
       "Camera.FieldOfView: must be between 10 and 120"},
      {"misspelt member", "/Scenes/Inventory/Stand/Radious", 2, "Stand.Radious"},
      {"bad colour", "/Scenes/Inventory/SkyTop", "blue", "Scenes.Inventory.SkyTop"},
      {"a fault in another look", "/Scenes/Store", Json::object({{"Ground", 3}}), "Scenes.Store.Ground"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    Json file = Garage();
    // Indexing by pointer creates a member that is absent: the Radious case adds it beside the
    // valid Radius, and the Store case adds a second look.
    file[Json::json_pointer(c.pointer)] = c.value;
    std::vector<std::string> faults;
    // Inventory is asked for in each case, even when the fault lies in Store: one bad look refuses
    // the whole file.
    EXPECT_FALSE(MenuSceneLook::FromJson(file, "Inventory", faults).has_value());
    // Exactly one fault means a single mistake sets off no further messages; the assertion also
    // guards the faults[0] below.
    ASSERT_EQ(faults.size(), 1U);
    EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
  }
  std::vector<std::string> faults;
  // Here the file itself is valid, and the refusal comes from asking for a look it lacks.
  EXPECT_FALSE(MenuSceneLook::FromJson(Garage(), "Store", faults).has_value());
  ASSERT_EQ(faults.size(), 1U);
  EXPECT_NE(faults[0].find("has no look named Store"), std::string::npos) << faults[0];
}
}  // namespace
