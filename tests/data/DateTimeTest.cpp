// The 64-bit date form of the save file, GUIDs and the upgrade arithmetic.

#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "data/DateTime.h"
#include "data/GUIDHelpers.h"
#include "data/LevelCalculator.h"
#include "platform/runtime/Engine.h"
#include "support/LogRecorder.h"

namespace
{
// Pins the number a date is saved as, the clock UtcNow reads and the calendar and text helpers,
// then the form of generated GUIDs and the upgrade costs and multipliers by level. FromBinary
// gives an optional, so the tests check that there is a date before looking into it. The clock
// test needs a live Engine, whose frames move the time on.
TEST(DateTimeTest, BinaryFormKeepsTicksAndKind)
{
  // An empty date is zero ticks with no kind bits, so it is stored as plain 0 and reads back as
  // year 1.
  EXPECT_EQ(DateTime().ToBinary(), 0);
  ASSERT_TRUE(DateTime::FromBinary(0));
  EXPECT_TRUE(DateTime::FromBinary(0)->IsEmpty());
  EXPECT_EQ(DateTime::FromBinary(0)->Year(), 1);

  // 2026-01-01T00:00:00Z is 639028224000000000 ticks; UTC adds 2^62.
  const DateTime newYear = DateTime::FromUtc(2026, 1, 1);
  EXPECT_EQ(newYear.Ticks(), 639028224000000000);
  // 2^62 is 4611686018427387904, so the stored number is 5250714242427387904. The kind sits above
  // the ticks and must be split off again on reading.
  EXPECT_EQ(newYear.ToBinary(), 639028224000000000 + (int64_t{1} << 62));
  const auto back = DateTime::FromBinary(newYear.ToBinary());
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, newYear);
  EXPECT_EQ(back->Kind(), DateTime::eKind::Utc);
  // Without the 2^62 bit the number is ticks alone, so the kind is not Utc.
  EXPECT_EQ(DateTime::FromBinary(5)->Kind(), DateTime::eKind::Unspecified);

  // Beyond 9999-12-31 is not a date.
  EXPECT_FALSE(DateTime::FromBinary(DateTime::MAX_TICKS + 1));
  EXPECT_TRUE(DateTime::FromBinary(DateTime::MAX_TICKS));
}

TEST(DateTimeTest, UtcNowFollowsTheEngineClock)
{
  // UtcNow takes no argument but follows this engine, which starts at midnight on 2026-01-01.
  Platform::Engine engine;
  EXPECT_EQ(DateTime::UtcNow(), DateTime::FromUtc(2026, 1, 1));
  engine.StepFrame(90.0F);
  EXPECT_EQ(DateTime::UtcNow() - DateTime::FromUtc(2026, 1, 1), 90 * DateTime::TICKS_PER_SECOND);
}

TEST(DateTimeTest, CalendarHelpers)
{
  // A leap day just before midnight: adding one day must land on March 1, not on February 30 or
  // March 2, and Date() drops the 23:59:58.
  const DateTime t = DateTime::FromUtc(2024, 2, 29, 23, 59, 58);
  EXPECT_EQ(t.Date(), DateTime::FromUtc(2024, 2, 29));
  EXPECT_EQ(t.AddDays(1).Date(), DateTime::FromUtc(2024, 3, 1));
  EXPECT_EQ(t.ToIsoString(), "2024-02-29T23:59:58Z");
  EXPECT_EQ(t.ToCompactString(), "20240229235958");
  EXPECT_EQ(DateTime::FromUtc(2026, 1, 1).ToLongDateString(), "Thursday, January 1, 2026");
  EXPECT_EQ(DateTime().ToLongDateString(), "Monday, January 1, 1");
}

TEST(GUIDHelpersTest, ThirtyTwoLowerCaseHexDigitsAndUnique)
{
  TestSupport::ScopedLogRecorder console;
  // A set drops duplicates, so a size of 50 after 50 inserts means no GUID came twice.
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i)
  {
    const std::string guid = GUIDHelpers::GenerateGUID();
    EXPECT_TRUE(std::regex_match(guid, std::regex("[0-9a-f]{32}"))) << guid;
    seen.insert(guid);
  }
  EXPECT_EQ(seen.size(), 50U);
  EXPECT_TRUE(console->Contains("[INFO] [ID]: GUID: "));
}

TEST(LevelCalculatorTest, MatchesTheUpgradeTable)
{
  // Each cost is 50 times 1.2 to the power of level - 1 with the fraction cut off, not rounded:
  // level 5 gives 103.68 and costs 103, level 9 gives 214.99 and costs 214.
  const int costs[] = {50, 60, 72, 86, 103, 124, 149, 179, 214, 257};
  // These are 1 + log10(level) to three decimals: level 2 gives 1.301 and level 10 gives 2. The
  // tolerance below covers the rounding.
  const float multipliers[] = {1.000F, 1.301F, 1.477F, 1.602F, 1.699F, 1.778F, 1.845F, 1.903F, 1.954F, 2.000F};
  for (int level = 1; level <= 10; ++level)
  {
    SCOPED_TRACE(level);
    EXPECT_EQ(Morvel::LevelCalculator::GetUpgradeCostLevelCarSpeed(level), costs[level - 1]);
    EXPECT_EQ(Morvel::LevelCalculator::GetUpgradeCostLevelBallSize(level), costs[level - 1]);
    EXPECT_EQ(Morvel::LevelCalculator::GetUpgradeCostLevelBoostSpeed(level), costs[level - 1]);
    EXPECT_NEAR(Morvel::LevelCalculator::GetMultiplierCarSpeed(level), multipliers[level - 1], 0.0005F);
    EXPECT_NEAR(Morvel::LevelCalculator::GetMultiplierBoostSpeed(level), multipliers[level - 1], 0.0005F);
    EXPECT_NEAR(Morvel::LevelCalculator::GetMultiplierBallSize(level), multipliers[level - 1], 0.0005F);
  }
}

TEST(LevelCalculatorTest, LevelsBelowOneReportAndFallBack)
{
  TestSupport::ScopedLogRecorder console;
  // Levels below 1 are reported and then give the level 1 result: the base cost of 50 here, the
  // base value of 1.0 below.
  EXPECT_EQ(Morvel::LevelCalculator::GetUpgradeCost(50, 1.2F, 0), 50);
  EXPECT_TRUE(console->Contains("level should be >0 [0]"));
  EXPECT_FLOAT_EQ(Morvel::LevelCalculator::GetUpgradeValue(1.0F, 1.0F, -3), 1.0F);
  EXPECT_TRUE(console->Contains("level should be >0 [-3]"));
}
}  // namespace
