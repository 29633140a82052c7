// How the game writes numbers for the player: group separators of the locale, the
// fallback for a locale that groups nothing, and the edges of the integer range.

#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "core/StringHelpers.h"

namespace
{
TEST(StringHelpersTest, ScoresAreGroupedAsTheFormatSays)
{
  const StringHelpers::NumberFormat threes;  // "," by threes
  const StringHelpers::NumberFormat dots{".", "\3"};
  const StringHelpers::NumberFormat indian{",", "\3\2"};  // 12,34,567
  const StringHelpers::NumberFormat none{",", ""};
  const struct
  {
    int64_t Value;
    const StringHelpers::NumberFormat& Format;
    const char* Expected;
  } cases[] = {
      {0, threes, "0"},
      {999, threes, "999"},
      {1000, threes, "1,000"},
      {1234567, threes, "1,234,567"},
      {-1234567, threes, "-1,234,567"},
      {1234567, dots, "1.234.567"},
      {1234567, indian, "12,34,567"},
      {1234567, none, "1234567"},
      {INT32_MIN, threes, "-2,147,483,648"},
      {INT64_MIN, threes, "-9,223,372,036,854,775,808"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.Expected);
    EXPECT_EQ(StringHelpers::GetScoreFormat(c.Value, c.Format), c.Expected);
  }
}

TEST(StringHelpersTest, ALocaleThatGroupsNothingOrIsNotInstalledGroupsByThreesWithCommas)
{
  for (const char* name : {"C", "POSIX", "xx_NOT_A_LOCALE.UTF-8"})
  {
    SCOPED_TRACE(name);
    EXPECT_EQ(StringHelpers::GetScoreFormat(1234567, StringHelpers::FormatOfLocale(name)), "1,234,567");
  }
}
}  // namespace
