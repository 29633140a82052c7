// The settings screen's stepper rows: each − and + lands on a whole step, a value set by
// hand between steps goes to the next step in the direction pressed, the ends hold, and
// the texts say what a player reads.

#include <cmath>

#include <gtest/gtest.h>

#include "progression/DesktopSettingsRows.h"

namespace
{
using Morvel::DesktopSettingsRows;
using Size = DesktopSettingsRows::Size;

// Volume moves by 0.1 from 0 to 1 and the dead zone by 0.05 from 0 to 0.5; each row puts one value
// through both.
TEST(DesktopSettingsRowsTest, FractionsStepInWholeStepsAndHoldAtTheirEnds)
{
  // 0.7 lies past the dead zone's end, so minus gives 0.5 and not 0.45. The values next to 0.3
  // must move on to the neighbouring step, whichever side float rounding left them. A NaN counts
  // as 0, so plus gives the first step.
  const struct
  {
    float value;
    int direction;
    float volume;    // StepVolume
    float deadZone;  // StepDeadZone
  } cases[] = {
      {0.7F, 1, 0.8F, 0.5F},           {0.7F, -1, 0.6F, 0.5F},        {0.0F, -1, 0.0F, 0.0F},
      {1.0F, 1, 1.0F, 0.5F},           {0.19F, 1, 0.2F, 0.2F},        {0.19F, -1, 0.1F, 0.15F},
      {0.55F, 1, 0.6F, 0.5F},          {0.30000001F, 1, 0.4F, 0.35F}, {0.29999998F, -1, 0.2F, 0.25F},
      {std::nanf(""), 1, 0.1F, 0.05F},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.value << " by " << c.direction);
    EXPECT_FLOAT_EQ(DesktopSettingsRows::StepVolume(c.value, c.direction), c.volume);
    EXPECT_FLOAT_EQ(DesktopSettingsRows::StepDeadZone(c.value, c.direction), c.deadZone);
  }
  // Compared exactly, because EXPECT_FLOAT_EQ would let a tiny difference pass: 0.8F + 0.1F in
  // floats is about 0.90000004, not 0.9F.
  EXPECT_EQ(DesktopSettingsRows::StepVolume(0.8F, 1), 0.9F) << "exactly the float a file's 0.9 reads as";
  EXPECT_EQ(DesktopSettingsRows::PercentText(0.7F), "70%");
  EXPECT_EQ(DesktopSettingsRows::PercentText(0.19F), "19%");
  EXPECT_EQ(DesktopSettingsRows::PercentText(1.5F), "100%");
}

TEST(DesktopSettingsRowsTest, WindowSizesStepThroughTheCommonOnesAndAPlayersOwnFindsItsPlace)
{
  // The expected order follows the area: 800 by 600 (480,000 pixels) comes before 540 by 960
  // (518,400), and 1000 by 1000 falls between 1280 by 720 (921,600) and 1600 by 900 (1,440,000).
  // 720 by 1280 and 1280 by 720 tie, and the upright one comes first.
  const struct
  {
    Size from;
    int direction;
    Size to;
  } cases[] = {
      {{540, 960}, 1, {720, 1280}},    {{720, 1280}, 1, {1280, 720}},    {{1920, 1080}, 1, {1920, 1080}},
      {{540, 960}, -1, {540, 960}},    {{1600, 900}, -1, {1280, 720}},   {{800, 600}, 1, {540, 960}},
      {{1000, 1000}, 1, {1600, 900}},  {{800, 600}, -1, {540, 960}},     {{1000, 1000}, -1, {1280, 720}},
      {{3000, 2000}, 1, {1920, 1080}}, {{3000, 2000}, -1, {1920, 1080}}, {{400, 300}, -1, {540, 960}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(DesktopSettingsRows::SizeText(c.from) + (c.direction > 0 ? " up" : " down"));
    EXPECT_TRUE(DesktopSettingsRows::StepWindowSize(c.from, c.direction) == c.to);
  }
  EXPECT_EQ(DesktopSettingsRows::SizeText({1280, 720}), "1280 \u00d7 720");
}

TEST(DesktopSettingsRowsTest, FrameRateCapsStepThroughDisplayRatesWithNoCapAtTheTop)
{
  // 0 means no cap and sits above 240, although it is the smallest number. A cap outside the range
  // goes to the nearest end, so minus from 15 gives 30.
  const struct
  {
    int from;
    int direction;
    int to;
  } cases[] = {{60, 1, 75},  {60, -1, 30},  {30, -1, 30},  {240, 1, 0},  {0, 1, 0},
               {0, -1, 240}, {100, 1, 120}, {100, -1, 90}, {15, -1, 30}, {500, -1, 240}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.from << " by " << c.direction);
    EXPECT_EQ(DesktopSettingsRows::StepFrameRate(c.from, c.direction), c.to);
  }
  EXPECT_EQ(DesktopSettingsRows::FrameRateText(0), "No cap");
  EXPECT_EQ(DesktopSettingsRows::FrameRateText(144), "144");
}
}  // namespace
