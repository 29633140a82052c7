// Scores, leaderboard order, the race clock and the computer cars' arrival times.

#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/Random.h"
#include "race/logic/EnemySpawnSchedule.h"
#include "race/logic/RaceClock.h"
#include "race/logic/RaceReport.h"
#include "race/logic/RaceScoreTable.h"

namespace
{
using Morvel::EnemySpawnSchedule;
using Morvel::RaceClock;
using Table = Morvel::RaceScoreTable<const char*>;

// Tests the race's plain logic without a scene: score table, arrival times, clock and report. The
// table is used with C strings as participants, which compare by address, so these constants give
// each one a single identity. Scores are added first and the leaderboard changes at Refresh, while
// the table keeps its entry order. The clock is driven with hand-picked frame lengths, and the
// random draws are seeded, so results repeat.
constexpr const char* PLAYER = "player";
constexpr const char* AI1 = "ai1";
constexpr const char* AI2 = "ai2";
constexpr const char* AI3 = "ai3";

TEST(RaceScoreTable, EqualScoresKeepThePlayerFirstThenSpawnOrder)
{
  Table table;
  table.Reset({PLAYER, AI1, AI2, AI3});
  const Table::Leaderboard& board = table.Refresh();
  // The board has three slots, so with equal scores the fourth participant, AI3, is left off.
  EXPECT_EQ(board, (Table::Leaderboard{PLAYER, AI1, AI2}));

  table.AddScore(AI3, 2);
  table.AddScore(AI1, 2);
  table.AddScore(PLAYER, 1);
  // AI3 scored before AI1 here, yet AI1 leads: ties go by entry order, not by who scored first.
  EXPECT_EQ(table.Refresh(), (Table::Leaderboard{AI1, AI3, PLAYER}));
  EXPECT_EQ(table.GetScore(AI3), 2);
  // The table itself stays in entry order: that is the order results are reported in.
  EXPECT_EQ(table.Scores().front().first, PLAYER);
  EXPECT_EQ(table.Scores().back().first, AI3);
}

TEST(RaceScoreTable, SlotsBeyondTheParticipantsKeepTheirContent)
{
  Table table;
  table.Reset({PLAYER, AI1, AI2});
  table.Refresh();
  table.Reset({PLAYER});
  // Reset replaces the participants but not the board, and Refresh writes one slot per
  // participant, so slots two and three still show the earlier race. A table that never had more
  // participants shows null there.
  EXPECT_EQ(table.Refresh(), (Table::Leaderboard{PLAYER, AI1, AI2}));

  Table alone;
  alone.Reset({PLAYER});
  EXPECT_EQ(alone.Refresh(), (Table::Leaderboard{PLAYER, nullptr, nullptr}));
}

TEST(RaceScoreTable, UnknownParticipantsScoreNothing)
{
  Table table;
  table.Reset({PLAYER});
  // The false result is the only sign of an unknown participant; the call must not add it to the
  // table.
  EXPECT_FALSE(table.AddScore(AI1, 3));
  EXPECT_EQ(table.GetScore(AI1), 0);
  EXPECT_FALSE(table.Contains(AI1));
}

TEST(RaceScoreTable, ReplacedParticipantKeepsPlaceAndScore)
{
  Table table;
  table.Reset({PLAYER, AI1});
  table.AddScore(PLAYER, 4);
  table.Refresh();
  const char* newPlayer = "new player";
  table.Replace(PLAYER, newPlayer);
  EXPECT_EQ(table.GetScore(newPlayer), 4);
  // Read without another Refresh: Replace must also swap the name on the board already drawn up.
  EXPECT_EQ(table.GetLeaderboard()[0], newPlayer);
}

TEST(EnemySpawnSchedule, FourCarsArriveAtTheirTimes)
{
  const float expected[] = {0.0F, 0.833F, 1.389F, 1.736F};
  for (int i = 0; i < 4; ++i)
  {
    SCOPED_TRACE(i);
    EXPECT_NEAR(EnemySpawnSchedule::SpawnDelay(i), expected[i], 1e-3F);
  }
  // The countdown for n cars falls where car n would arrive, counting from 0: for two cars that is
  // 1.389, the third car's time. The gaps shrink, from 0.833 to 0.556 to 0.347.
  EXPECT_NEAR(EnemySpawnSchedule::CountdownDelay(4), 1.929F, 1e-3F);
  EXPECT_NEAR(EnemySpawnSchedule::CountdownDelay(2), 1.389F, 1e-3F);
  EXPECT_FLOAT_EQ(EnemySpawnSchedule::CountdownDelay(0), 0.0F);
}

TEST(EnemySpawnSchedule, UpgradeLevelsStayWithinOneOfThePlayers)
{
  Platform::Random::InitState(11);
  bool seen[3] = {false, false, false};
  for (int i = 0; i < 300; ++i)
  {
    const int level = EnemySpawnSchedule::DrawUpgradeLevel(5);
    ASSERT_GE(level, 4);
    ASSERT_LE(level, 6);
    // The assertions above keep this index within 0 to 2; they end the test before a bad level
    // could write outside the array.
    seen[level - 4] = true;
    // One below level 1 would be 0, so the draw has to stop at 1.
    ASSERT_GE(EnemySpawnSchedule::DrawUpgradeLevel(1), 1);
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST(EnemySpawnSchedule, StartDelayIsWithinTheMaximum)
{
  Platform::Random::InitState(5);
  float longest = 0.0F;
  for (int i = 0; i < 200; ++i)
  {
    const float delay = EnemySpawnSchedule::DrawStartDelay(2.0F, 1.0F);
    ASSERT_GE(delay, 0.0F);
    ASSERT_LE(delay, 2.0F);
    longest = std::max(longest, delay);
  }
  // Shows that the draws reach the upper quarter of the range, which the bounds alone would not.
  EXPECT_GT(longest, 1.5F);
  EXPECT_FLOAT_EQ(EnemySpawnSchedule::DrawStartDelay(2.0F, 0.0F), 0.0F);
  EXPECT_FLOAT_EQ(EnemySpawnSchedule::DrawStartDelay(0.0F, 1.0F), 0.0F);
}

TEST(RaceClock, CannonSecondsBecomeWholePointsAndTheFractionIsDropped)
{
  RaceClock clock;
  clock.Start(30.0F);
  int points = 0;
  for (int frame = 0; frame < 162; ++frame)  // 2.7 s at 60 frames a second
  {
    points += clock.Advance(1.0F / 60.0F, true).Points;
  }
  EXPECT_EQ(points, 2);
  EXPECT_NEAR(clock.CannonTimer(), 0.7F, 0.02F);
  clock.ResetCannonTimer();  // displaced: the 0.7 s is lost
  for (int frame = 0; frame < 30; ++frame)
  {
    points += clock.Advance(1.0F / 60.0F, true).Points;
  }
  // These 30 frames are 0.5 s. Had the 0.7 s been kept, the timer would have passed 1 and given a
  // third point.
  EXPECT_EQ(points, 2);
}

TEST(RaceClock, LongFrameAwardsEveryWholeSecond)
{
  RaceClock clock;
  clock.Start(30.0F);
  // Of 2.5 s, two whole seconds become points and 0.5 s stays on the timer.
  EXPECT_EQ(clock.Advance(2.5F, true).Points, 2);
  EXPECT_FLOAT_EQ(clock.CannonTimer(), 0.5F);
  EXPECT_EQ(clock.Advance(0.25F, false).Points, 0);
  EXPECT_FLOAT_EQ(clock.CannonTimer(), 0.5F);  // nobody on the seat: nothing accrues
}

TEST(RaceClock, RunsOutOnceAndStopsAtZero)
{
  RaceClock clock;
  clock.Start(1.0F);
  EXPECT_FALSE(clock.Advance(1.0F, true).Expired);  // exactly 0 left is not yet below 0
  const RaceClock::Tick last = clock.Advance(0.01F, true);
  EXPECT_TRUE(last.Expired);
  // The full second before already paid its point, so just 0.01 s is on the seat timer here.
  EXPECT_EQ(last.Points, 0);
  EXPECT_FALSE(clock.IsRunning());
  // Clamped: 0.01 s past the end reads as 0, not as a negative time.
  EXPECT_FLOAT_EQ(clock.Remaining(), 0.0F);
  // A stopped clock must not report the end again, or whatever follows the race's end would run
  // twice.
  EXPECT_FALSE(clock.Advance(1.0F, true).Expired);
}
}  // namespace

namespace
{
TEST(RaceReport, PrintsOneLineWithTheMembersInOrder)
{
  Morvel::RaceReport report;
  report.Level = 1;
  report.Seed = 7;
  report.States = {{"PressPlayToStart", 0.0}, {"FindingPlayers", 0.01666666}, {"ThreeTwoOne", 1.9457}};
  report.AICars = 1;
  report.Participants = {{"Player", true, 12}, {"Ugo Bolt", false, 3}};
  report.Leaderboard = {"Player", "Ugo Bolt"};
  report.Position = 1;
  report.Win = true;
  report.CoinReward = 150;
  report.KeyReward = true;
  report.NumReachGoal = 2;
  report.NumRestartFromGoal = 1;
  report.CannonBallType = "Paint";
  report.Shots = 30;
  report.CarHits = 4;
  report.Splats = 17;
  // Compared as a whole, so member order counts as well as content. Times are rounded to three
  // decimals: 0.01666666 prints as 0.017 and 1.9457 as 1.946, while a whole number keeps its ".0".
  EXPECT_EQ(report.ToJsonLine(),
            R"({"level":1,"seed":7,"states":[{"state":"PressPlayToStart","time":0.0},)"
            R"({"state":"FindingPlayers","time":0.017},{"state":"ThreeTwoOne","time":1.946}],"aiCars":1,)"
            R"("participants":[{"name":"Player","user":true,"score":12},{"name":"Ugo Bolt","user":false,"score":3}],)"
            R"("leaderboard":["Player","Ugo Bolt"],"position":1,"win":true,"coinReward":150,"keyReward":true,)"
            R"("numReachGoal":2,"numRestartFromGoal":1,"cannonBallType":"Paint","shots":30,"carHits":4,"splats":17})");
  // The byte ff can't occur in UTF-8, and the JSON library throws on such text by default, so a
  // name like this must still yield a single line.
  report.Participants[1].Name = "Bad \xff name";
  EXPECT_EQ(report.ToJsonLine().find('\n'), std::string::npos);
}
}  // namespace
