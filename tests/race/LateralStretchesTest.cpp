// The planner's join of blocked lateral offsets into stretches must give exactly what
// sorting the offsets and walking them gives, whatever the spread of the values.

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "race/drivers/LateralStretches.h"

namespace
{
using Morvel::LateralStretches;

std::vector<LateralStretches::Stretch> SortAndWalk(std::vector<float> _values, float _join)
{
  std::sort(_values.begin(), _values.end());
  std::vector<LateralStretches::Stretch> stretches;
  for (const float value : _values)
  {
    if (stretches.empty() || value - stretches.back().second > _join)
    {
      stretches.emplace_back(value, value);
    }
    else
    {
      stretches.back().second = value;
    }
  }
  return stretches;
}

struct SpreadCase
{
  const char* name;
  float low;
  float high;
  int count;
};

class LateralStretchesSpread : public testing::TestWithParam<SpreadCase>
{
};

TEST_P(LateralStretchesSpread, GivesTheStretchesOfSortingAndWalking)
{
  const SpreadCase& c = GetParam();
  std::mt19937 random(7);
  std::uniform_real_distribution<float> spread(c.low, c.high);
  LateralStretches joiner;
  std::vector<LateralStretches::Stretch> joined;
  for (int round = 0; round < 50; ++round)
  {
    std::vector<float> values;
    for (int i = 0; i < c.count; ++i)
    {
      values.push_back(spread(random));
    }
    // Gaps exactly as wide as the join, and values repeated, stay as the walk has them.
    if (!values.empty())
    {
      values.push_back(values.front() + 2.0F);
      values.push_back(values.front());
    }
    const std::vector<LateralStretches::Stretch> expected = SortAndWalk(values, 2.0F);
    joiner.Join(values, 2.0F, joined);
    ASSERT_EQ(joined, expected) << "round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(Spreads, LateralStretchesSpread,
                         testing::Values(SpreadCase{"None", 0.0F, 1.0F, 0}, SpreadCase{"One", -3.0F, 3.0F, 1},
                                         SpreadCase{"AcrossARoad", -8.0F, 8.0F, 40},
                                         SpreadCase{"SparseAcrossARoad", -8.0F, 8.0F, 6},
                                         SpreadCase{"WiderThanTheBins", -1e5F, 1e5F, 30}),
                         [](const testing::TestParamInfo<SpreadCase>& _info) { return std::string(_info.param.name); });
}  // namespace
