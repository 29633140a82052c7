// Which race a run plays: headless runs replay exactly (seed 0 unless --seed names one), a
// player's window plays a fresh race every time unless --seed names one.

#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "game/LaunchOptions.h"

namespace
{
using Morvel::LaunchOptions;

LaunchOptions Parsed(std::vector<const char*> _args)
{
  _args.insert(_args.begin(), "cannonhill");
  const Morvel::LaunchParse parse = Morvel::ParseLaunchOptions(static_cast<int>(_args.size()), _args.data());
  EXPECT_FALSE(parse.done);
  return parse.options;
}
}  // namespace

TEST(LaunchSeed, HeadlessRunsKeepTheirSeedOrNone)
{
  EXPECT_FALSE(Morvel::WithRaceSeed(Parsed({"--headless", "--race"})).seed.has_value());
  EXPECT_EQ(Morvel::WithRaceSeed(Parsed({"--headless", "--race", "--seed", "5"})).seed, 5U);
}

TEST(LaunchSeed, AWindowPlaysTheSeedAskedForOrAFreshOne)
{
  EXPECT_EQ(Morvel::WithRaceSeed(Parsed({"--race", "--seed", "7"})).seed, 7U);
  std::set<uint32_t> seeds;
  for (int i = 0; i < 6; ++i)
  {
    const LaunchOptions options = Morvel::WithRaceSeed(Parsed({}));
    ASSERT_TRUE(options.seed.has_value());
    seeds.insert(*options.seed);
  }
  EXPECT_GT(seeds.size(), 1U) << "six windows in a row played the same race";
}
