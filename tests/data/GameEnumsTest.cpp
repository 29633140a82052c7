// The car models and scene identifiers as the game spells them: log lines, race lines
// and the settings files use these names, so they must never drift; and the model list
// the settings and the garage walk holds every model once, lowest value first.

#include <gtest/gtest.h>

#include "core/DataStructuresHelpers.h"
#include "data/eCarModelUnlockType.h"
#include "data/eCarModels.h"
#include "data/eScenes.h"

namespace
{
using namespace Morvel;

TEST(GameEnumsTest, CarModelValuesComeOnceEachInAscendingOrder)
{
  const std::vector<eCarModels> values = DataStructuresHelpers::GetValues<eCarModels>();
  ASSERT_EQ(values.size(), 29U);
  EXPECT_EQ(values.front(), eCarModels::NONE);
  EXPECT_EQ(values.back(), eCarModels::END);
  for (size_t i = 1; i < values.size(); ++i)
  {
    EXPECT_LT(values[i - 1], values[i]) << CarModelName(values[i]);
  }
  int realModels = 0;
  for (const eCarModels model : values)
  {
    realModels += IsRealCarModel(model) ? 1 : 0;
  }
  EXPECT_EQ(realModels, 26);
}

TEST(GameEnumsTest, NamesAsTheGameSpellsThem)
{
  struct Case
  {
    std::string name;
    std::string expected;
  };
  const Case cases[] = {
      {CarModelName(eCarModels::NONE), "NONE"},
      {CarModelName(eCarModels::car_01), "car_01"},
      {CarModelName(eCarModels::monstertruck_10a), "monstertruck_10a"},
      {CarModelName(eCarModels::racecar_8a), "racecar_8a"},
      {CarModelName(static_cast<eCarModels>(40)), "40"},
      {SceneName(eScenes::TOS), "TOS"},
      {SceneName(eScenes::Level06), "Level06"},
      {SceneName(static_cast<eScenes>(4)), "4"},  // the value no scene uses
      {Platform::EnumName(eCarModelUnlockType::VIP, "?"), "VIP"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.name, c.expected);
  }
}

// Names read back exactly: the settings files cannot smuggle in a near miss.
TEST(GameEnumsTest, OnlyExactNamesReadBack)
{
  EXPECT_EQ(Platform::EnumFromName<eCarModels>("monstertruck_10a"), eCarModels::monstertruck_10a);
  for (const char* text : {"car_1", "CAR_01", "car_01 ", "2"})
  {
    SCOPED_TRACE(text);
    EXPECT_EQ(Platform::EnumFromName<eCarModels>(text), std::nullopt);
  }
  EXPECT_EQ(Platform::EnumFromName<eScenes>("tos"), std::nullopt);
}
}  // namespace
