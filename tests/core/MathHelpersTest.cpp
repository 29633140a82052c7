// The game's random draws: ranges, probability edges, and the shuffle's walk.

#include <algorithm>
#include <numeric>

#include <gtest/gtest.h>

#include "core/MathHelpers.h"

// Checks the random helpers for what holds on every draw, such as ranges and certain outcomes, and
// for what holds on average. Each test seeds the shared generator first, so a failure repeats on
// the next run. Probabilities of 0 or less must fail each time, and those of 1 or more must
// succeed.
TEST(MathHelpersTest, ProbabilityEdges)
{
  Platform::Random::InitState(1);
  const struct
  {
    float p;
    bool always;
    bool never;
  } cases[] = {{-1.0F, false, true}, {0.0F, false, true}, {1.0F, true, false}, {2.0F, true, false}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.p);
    for (int i = 0; i < 200; ++i)
    {
      const bool drawn = MathHelpers::GetRandomProbability(c.p);
      if (c.always)
      {
        EXPECT_TRUE(drawn);
      }
      if (c.never)
      {
        EXPECT_FALSE(drawn);
      }
    }
  }
  int hits = 0;
  for (int i = 0; i < 10000; ++i)
  {
    hits += MathHelpers::GetRandomProbability(0.25F) ? 1 : 0;
  }
  // The standard deviation is sqrt(10000 x 0.25 x 0.75), about 43, so 200 allows more than four of
  // them.
  EXPECT_NEAR(hits, 2500, 200);
}

TEST(MathHelpersTest, RangesHonourTheirEnds)
{
  Platform::Random::InitState(2);
  bool sawLow = false;
  for (int i = 0; i < 5000; ++i)
  {
    // Integer ranges leave out their upper end, so 3 to 6 yields 3, 4 or 5; the float range below
    // may reach both ends.
    const int value = MathHelpers::GetRandomRangeInt(3, 6);
    ASSERT_GE(value, 3);
    ASSERT_LT(value, 6);
    sawLow = sawLow || value == 3;
    const int index = MathHelpers::GetRandomInt(4);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 4);
    const float f = MathHelpers::GetRandomRange(-1.0F, 1.0F);
    ASSERT_GE(f, -1.0F);
    ASSERT_LE(f, 1.0F);
  }
  EXPECT_TRUE(sawLow);
  EXPECT_EQ(MathHelpers::GetRandomRangeInt(5, 5), 5) << "an empty range gives its start";
}

TEST(MathHelpersTest, TheSameSeedGivesTheSameShuffle)
{
  std::vector<int> first(10);
  std::iota(first.begin(), first.end(), 0);
  std::vector<int> second = first;
  // Seeded again before each shuffle, because the first one uses up draws.
  Platform::Random::InitState(42);
  MathHelpers::Shuffle(first);
  Platform::Random::InitState(42);
  MathHelpers::Shuffle(second);
  EXPECT_EQ(first, second);
  EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), second.begin()));
  std::vector<int> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}
