// The progress record at the ends of its ranges: counts that stop at the 32-bit limit
// instead of wrapping, prices that stay affordable only to the rich, the maintainer's
// check of values the game keeps as stored, the level raised in one save, and lists of
// rated levels far longer than any player makes.

#include <limits>

#include "SaveFixture.h"
#include "data/LevelCalculator.h"
#include "data/ProgressValueRanges.h"

namespace
{
using namespace Morvel;
using TestSupport::SignalCounter;
using Json = nlohmann::ordered_json;

constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
constexpr int32_t MIN = std::numeric_limits<int32_t>::min();

class ProgressLimitsTest : public TestSupport::SaveFixture
{
 protected:
  void LoadStored(const Json& _data)
  {
    Progress().Reset();
    Progress().Load(Json{{"v", 1}, {"d", _data}});
  }
};

TEST_F(ProgressLimitsTest, CountsStopAtTheirLimitInsteadOfWrapping)
{
  BootSave();
  struct Case
  {
    const char* name;
    Json stored;
    void (*change)(DSGameProgress&);
    int (*read)(const DSGameProgress&);
    int expected;
  };
  const Case cases[] = {
      {"level",
       {{"cl", MAX}},
       [](DSGameProgress& _p) { _p.IncreaseLevel(); },
       [](const DSGameProgress& _p) { return _p.Level(); },
       MAX},
      {"coins collected",
       {{"co", MAX - 2}},
       [](DSGameProgress& _p) { _p.CollectCoins(5, "race"); },
       [](const DSGameProgress& _p) { return _p.Coins(); },
       MAX},
      {"coins taken below the floor",
       {{"co", MIN + 1}},
       [](DSGameProgress& _p) { _p.CollectCoins(-5, ""); },
       [](const DSGameProgress& _p) { return _p.Coins(); },
       MIN},
      {"a negative price",
       {{"co", MAX}},
       [](DSGameProgress& _p) { _p.SpendCoins(-1); },
       [](const DSGameProgress& _p) { return _p.Coins(); },
       MAX},
      {"cannon-ball size",
       {{"lcbsize", MAX}},
       [](DSGameProgress& _p) { _p.IncreaseLevelCannonBallSize(); },
       [](const DSGameProgress& _p) { return _p.LevelCannonBallSize(); },
       MAX},
      {"car speed",
       {{"lcspeed", MAX}},
       [](DSGameProgress& _p) { _p.IncreaseLevelCarSpeed(); },
       [](const DSGameProgress& _p) { return _p.LevelCarSpeed(); },
       MAX},
      {"boost speed",
       {{"lboost", MAX}},
       [](DSGameProgress& _p) { _p.IncreaseLevelBoostSpeed(); },
       [](const DSGameProgress& _p) { return _p.LevelBoostSpeed(); },
       MAX},
      {"keys stored far beyond the chest",
       {{"k", MAX}},
       [](DSGameProgress& _p) { _p.AddKey(); },
       [](const DSGameProgress& _p) { return _p.Keys(); },
       DSGameProgress::MAX_KEYS},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    LoadStored(c.stored);
    c.change(Progress());
    EXPECT_EQ(c.read(Progress()), c.expected);
  }
  // What was saved last is what the record holds.
  EXPECT_EQ(ReadSave().at("PROGRESS").at("d").at("k"), DSGameProgress::MAX_KEYS);
}

TEST_F(ProgressLimitsTest, UpgradePricesBeyondAnIntStayAtTheHighestPrice)
{
  // 50 * 1.2^96 still fits an int; from level 98 on the price does not.
  const int last = LevelCalculator::GetUpgradeCost(50, 1.2F, 97);
  EXPECT_GT(last, 1'000'000'000);
  EXPECT_LT(last, MAX);
  for (int level : {98, 120, 1000, MAX})
  {
    SCOPED_TRACE(level);
    EXPECT_EQ(LevelCalculator::GetUpgradeCostLevelCarSpeed(level), MAX);
  }
  // A player at such a level can no longer buy it with a wrapped, negative price.
  BootSave();
  LoadStored({{"lcspeed", 5000}, {"co", 100}});
  EXPECT_FALSE(Progress().SpendCoins(LevelCalculator::GetUpgradeCostLevelCarSpeed(Progress().LevelCarSpeed())));
  EXPECT_EQ(Progress().Coins(), 100);
}

TEST_F(ProgressLimitsTest, StoredValuesOutsideTheGamesRulesAreNamed)
{
  struct Case
  {
    Json stored;
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {{{"cl", 1}, {"co", 0}, {"k", 3}, {"lcbsize", 1}, {"lcspeed", 9}, {"lboost", 2}}, {}},
      {{{"co", -1}}, {"'co' is -1, outside 0 to 2147483647 (coins are never negative)"}},
      {{{"k", 4}}, {"'k' is 4, outside 0 to 3 (the chest holds 0 to 3 keys)"}},
      {{{"k", -1}}, {"'k' is -1, outside 0 to 3 (the chest holds 0 to 3 keys)"}},
      {{{"cl", 0}, {"lboost", -3}},
       {"'cl' is 0, outside 1 to 2147483647 (the level counts from 1)",
        "'lboost' is -3, outside 1 to 2147483647 (upgrade levels count from 1)"}},
      {{{"cl", 4294967296LL}}, {"'cl' is 4294967296, outside 1 to 2147483647 (the level counts from 1)"}},
      // Wrong kinds are for the typed reads to report, not the ranges.
      {{{"co", "-5"}, {"k", 1.5}}, {}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.stored.dump());
    EXPECT_EQ(ProgressValueRanges::FindOutOfRange(c.stored), c.problems);
  }
}

TEST_F(ProgressLimitsTest, RaisingTheLevelSavesOnce)
{
  BootSave();
  SignalCounter<PlayerSave*> saved(GlobalEvents::OnPlayerSaved);
  Progress().RaiseLevelTo(1000);
  EXPECT_EQ(saved.count, 1);
  EXPECT_EQ(Progress().Level(), 1000);
  EXPECT_EQ(Progress().PrevLevel(), 1000);
  EXPECT_EQ(ReadSave().at("PROGRESS").at("d").at("cl"), 1000);
  // Never lowered, and nothing saved when there is nothing to raise.
  Progress().RaiseLevelTo(12);
  Progress().RaiseLevelTo(1000);
  EXPECT_EQ(saved.count, 1);
  EXPECT_EQ(Progress().Level(), 1000);
}

TEST_F(ProgressLimitsTest, LongStoredListsKeepTheirOrderWithoutRepeats)
{
  // 200,000 rated levels, each twice, in a scrambled order.
  std::vector<int32_t> stored;
  for (int32_t i = 0; i < 200'000; ++i)
  {
    stored.push_back((i * 7919) % 100'000);
  }
  std::vector<int32_t> expected(stored.begin(), stored.begin() + 100'000);
  std::vector<int32_t> unlocked = {7, 2, 7, 16, 2, 15, 16};
  BootSave();
  LoadStored({{"rate", Json(stored).dump()}, {"ucms", Json(unlocked).dump()}, {"scm", 16}});
  EXPECT_EQ(Progress().RatedLevels(), expected);
  EXPECT_EQ(Progress().UnlockedCarModels(),
            (std::vector<eCarModels>{static_cast<eCarModels>(7), eCarModels::car_01, static_cast<eCarModels>(16),
                                     static_cast<eCarModels>(15)}));
  EXPECT_TRUE(Progress().HasRatedLevel(99'999));
  EXPECT_FALSE(Progress().HasRatedLevel(100'000));
}
}  // namespace
