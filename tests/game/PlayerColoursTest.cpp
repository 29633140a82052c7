// The player's colour is the player's own: a computer car whose body colour would pass for
// it is given another, well clear of it, and one that is already distinct keeps its own;
// the marker of a dark car is lightened. Every body colour of the catalogue is tried as
// the player's against every other.

#include <string>

#include <gtest/gtest.h>

#include "game/content/PlayerColours.h"
#include "race/cars/CarLook.h"

namespace
{
using Morvel::PlayerColours;
using Platform::Vector4;

TEST(PlayerColours, NoComputerCarWearsAColourThatPassesForThePlayers)
{
  std::string error;
  const auto looks = Morvel::CarLookCatalogue::Load(&error);
  ASSERT_FALSE(looks.empty()) << error;
  for (const auto& [playerModel, player] : looks)
  {
    for (const auto& [computerModel, computer] : looks)
    {
      for (int turn = 0; turn < 5; ++turn)
      {
        SCOPED_TRACE(playerModel + " against " + computerModel + " turn " + std::to_string(turn));
        const Vector4 worn = PlayerColours::ForComputerCar(player.BodyColor, computer.BodyColor, turn);
        EXPECT_FALSE(PlayerColours::LooksLike(player.BodyColor, worn));
        if (!PlayerColours::LooksLike(player.BodyColor, computer.BodyColor))
        {
          EXPECT_EQ(worn, computer.BodyColor) << "a distinct car keeps its own paint";
        }
      }
    }
  }
}

TEST(PlayerColours, RepaintedCarsTakeTurnsThroughThePalette)
{
  const Vector4 red{0.85F, 0.2F, 0.23F, 1.0F};
  const Vector4 first = PlayerColours::ForComputerCar(red, red, 0);
  const Vector4 second = PlayerColours::ForComputerCar(red, red, 1);
  EXPECT_NE(first, second);
}

TEST(PlayerColours, TheMarkerOfADarkCarIsLightenedAndABrightOneKept)
{
  const struct
  {
    const char* name;
    Vector4 body;
    bool kept;
  } cases[] = {
      {"red", {0.85F, 0.2F, 0.23F, 1.0F}, true},
      {"white", {0.96F, 0.95F, 0.91F, 1.0F}, true},
      {"charcoal", {0.23F, 0.25F, 0.27F, 1.0F}, false},
      {"black", {0.0F, 0.0F, 0.0F, 1.0F}, false},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    const Vector4 marker = PlayerColours::ForMarker(c.body);
    if (c.kept)
    {
      EXPECT_EQ(marker, c.body);
    }
    else
    {
      EXPECT_GE(std::max({marker.r, marker.g, marker.b}), 0.55F);
    }
  }
}
}  // namespace
