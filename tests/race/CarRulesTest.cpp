// The car's driving rules: pushes, drift thresholds, skid marks, statuses, the autopilot
// and the driver names list.

#include <set>

#include <gtest/gtest.h>

#include "platform/runtime/Resources.h"
#include "race/GameSettingsFields.h"
#include "race/SingletonNameGenerator.h"
#include "race/level/LevelDefinitionReader.h"
#include "race/logic/AutopilotSteering.h"
#include "race/logic/CarDriveRules.h"
#include "race/logic/DriftState.h"
#include "race/logic/DriverNameList.h"
#include "race/logic/InactivityCountdown.h"
#include "race/logic/PlayerCarStatus.h"

namespace
{
using Morvel::CarDriveRules;
using Morvel::CarDriveTuning;
using Morvel::DriftState;
using Morvel::ePlayerCarStatus;

// One row of the push test. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct PushCase
{
  const char* name;
  float throttle;
  bool onSpeeder;
  float carSpeedMultiplier;
  float boostMultiplier;
  float expected;
};

class CarForwardPush : public ::testing::TestWithParam<PushCase>
{
};

TEST_P(CarForwardPush, FollowsThrottleUpgradesAndSpeeders)
{
  const PushCase& c = GetParam();
  CarDriveTuning tuning;
  tuning.AccelerationPower = 80.0F;
  tuning.CarSpeedMultiplier = c.carSpeedMultiplier;
  tuning.BoostSpeedMultiplier = c.boostMultiplier;
  EXPECT_NEAR(CarDriveRules::ForwardAcceleration(tuning, c.throttle, c.onSpeeder), c.expected, 1e-3F);
}

// The expected values fit 80 × (1 + 0.1 × speed multiplier), times (1 + 0.2 × boost multiplier) on
// a speeder. So 80 × 1.1 = 88, with the speed upgrade 80 × 1.2 = 96, and with the boost upgrade 88
// × 1.3 = 114.4. Without throttle even a speeder gives no push.
INSTANTIATE_TEST_SUITE_P(Cases, CarForwardPush,
                         ::testing::Values(PushCase{"FullThrottle", 1, false, 1, 1, 88.0F},
                                           PushCase{"OnSpeeder", 1, true, 1, 1, 105.6F},
                                           PushCase{"NoThrottle", 0, true, 1, 1, 0.0F},
                                           PushCase{"SpeedUpgrade", 1, false, 2, 1, 96.0F},
                                           PushCase{"BoostUpgrade", 1, true, 1, 1.5F, 114.4F}),
                         [](const ::testing::TestParamInfo<PushCase>& _info) { return std::string(_info.param.name); });

TEST(CarSidewaysPush, IsSteerTimesPower)
{
  CarDriveTuning tuning;
  tuning.SteeringPower = 2.0F;
  EXPECT_FLOAT_EQ(CarDriveRules::SidewaysAcceleration(tuning, -0.5F), -1.0F);
}

TEST(CarAirPush, LosesItsVerticalPartAndDecays)
{
  const Platform::Vector3 onGround{3.0F, 4.0F, 80.0F};
  // The vertical 4 is dropped and the rest is scaled by 0.8, which is 1 / (1 + 0.25): 3 becomes
  // 2.4 and 80 becomes 64.
  const Platform::Vector3 first = CarDriveRules::AirPush(onGround, 0.25F);
  EXPECT_EQ(first, Platform::Vector3(2.4F, 0.0F, 64.0F));
  // The result is fed back in, so the decay compounds: 2.4 × 0.8 = 1.92 and 64 × 0.8 = 51.2.
  const Platform::Vector3 second = CarDriveRules::AirPush(first, 0.25F);
  EXPECT_NEAR(second.x, 1.92F, 1e-5F);
  EXPECT_NEAR(second.z, 51.2F, 1e-4F);
  // Without deceleration the push keeps its horizontal size.
  EXPECT_EQ(CarDriveRules::AirPush(onGround, 0.0F), Platform::Vector3(3.0F, 0.0F, 80.0F));
}

TEST(CarDrift, ThresholdsStartFullLockAndEnd)
{
  // What is expected after one call of Step. The rows share one DriftState and depend on those
  // before them: a steer of 0.6 counts as full lock just because the row before it reached 1.0.
  struct Step
  {
    float steer;
    bool drifting;
    bool maxDrift;
    float targetYaw;
  };
  // Steering power 2, so the sideways push has the steer's sign.
  const Step steps[] = {
      {0.2F, false, false, 0.0F},   // 0.2 never starts a drift
      {0.2F, false, false, 0.0F},   //
      {0.5F, true, false, 0.0F},    // 0.5 starts one (the yaw follows from the next step)
      {0.5F, true, false, 15.0F},   //
      {1.0F, true, true, 30.0F},    // full lock
      {0.6F, true, true, 18.0F},    // stays full lock while drifting
      {0.3F, false, false, 9.0F},   // 0.3 ends it
      {-1.0F, true, false, 0.0F},   // the other way
      {-1.0F, true, true, -30.0F},  //
      {0.0F, false, false, 0.0F},
  };
  // The yaw is steer × 30 when the car was already drifting before the call, and 0 otherwise. That
  // is why the step that starts a drift gives 0, while the one that ends it at 0.3 still gives 9.
  // Full lock also needs a drift already under way, as the two rows with -1.0 show.
  DriftState drift;
  for (size_t i = 0; i < std::size(steps); ++i)
  {
    SCOPED_TRACE(i);
    const Step& step = steps[i];
    const float yaw = drift.Step(step.steer, step.steer * 2.0F, 30.0F);
    EXPECT_EQ(drift.IsDrifting(), step.drifting);
    EXPECT_EQ(drift.IsMaxDrift(), step.maxDrift);
    EXPECT_FLOAT_EQ(yaw, step.targetYaw);
  }
}

TEST(CarDrift, NeedsAPushTheSameWay)
{
  DriftState drift;
  // The steer of 0.8 is past the 0.5 that starts a drift, so the missing push is what prevents it.
  drift.Step(0.8F, 0.0F, 30.0F);  // no sideways push yet (start delay)
  EXPECT_FALSE(drift.IsDrifting());
}

TEST(CarSkidMarks, OnlyAtFullLockOnTheGround)
{
  EXPECT_TRUE(DriftState::EmitsSkidMarks(true, true));
  EXPECT_FALSE(DriftState::EmitsSkidMarks(false, true));
  EXPECT_FALSE(DriftState::EmitsSkidMarks(true, false));
}

TEST(CarStatus, KinematicWhereverTheRaceHoldsTheCar)
{
  struct Row
  {
    ePlayerCarStatus status;
    bool kinematic;
    const char* name;
  };
  for (const Row row : {Row{ePlayerCarStatus::None, true, "None"}, Row{ePlayerCarStatus::Ready, true, "Ready"},
                        Row{ePlayerCarStatus::Invincible, false, "Invincible"},
                        Row{ePlayerCarStatus::Playing, false, "Playing"}, Row{ePlayerCarStatus::Cannon, true, "Cannon"},
                        Row{ePlayerCarStatus::Podium, true, "Podium"}, Row{ePlayerCarStatus::Hit, false, "Hit"}})
  {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Morvel::PlayerCarStatusTable::IsKinematic(row.status), row.kinematic);
    EXPECT_EQ(Morvel::PlayerCarStatusTable::Name(row.status), row.name);
  }
}

// A car reduced to a point with the race's drive pushes and drag, steered by the autopilot
// down level 1: it must stay well inside the walls all the way.
TEST(Autopilot, KeepsTheCarOnLevelOne)
{
  const auto level = Morvel::LevelDefinitionReader::Load("level01");
  ASSERT_TRUE(level);
  const Platform::Spline road(level->Road.ControlPoints);
  // The autopilot is not told how strongly the car answers to steering, so it has to cope with a
  // sluggish car as well as a very responsive one.
  for (const float lateralPower : {2.0F, 20.0F, 60.0F})
  {
    SCOPED_TRACE(lateralPower);
    Platform::Vector3 position = road.EvaluateAtDistance(16.0F).position + Platform::Vector3(5.0F, 0.0F, 0.0F);
    Platform::Vector3 velocity{0.0F};
    const float h = 0.02F;
    // The largest sideways distance from the road's line. With 8 m of half road and a sphere of 1
    // m the centre could reach 7 m, so the limit of 6.5 keeps half a metre in hand.
    float worst = 0.0F;
    // The step count bounds the run to 1500 × 0.02 = 30 s, so a car that gets stuck ends the loop
    // instead of hanging the test.
    for (int step = 0; step < 1500 && road.Project(position).distance < road.Length() - 20.0F; ++step)
    {
      const float steer = Morvel::AutopilotSteering::Steer(road, position, velocity, {}).Steer;
      const Platform::SplineSample here = road.Project(position);
      velocity += (here.forward * 88.0F + Platform::Vector3(steer * lateralPower, 0.0F, 0.0F)) * h;
      // This keeps 0.96 of the speed per step, so with a push of 88 the car levels off at about 42
      // m/s.
      velocity *= 1.0F - 2.0F * h;  // the sphere's drag
      position += velocity * h;
      // There is no gravity or ground contact in this model, so the height is taken from the road
      // after each move.
      position.y = road.Project(position).position.y;
      worst = std::max(worst, std::abs(glm::dot(position - road.Project(position).position, here.right)));
    }
    // The loop can also end by running out of time, and this check tells the two apart. It allows
    // 5 m more than the loop's own 20 m margin.
    EXPECT_GT(road.Project(position).distance, road.Length() - 25.0F);
    // Half the road is 8 m and a car sphere is 1 m; start 5 m off the line.
    EXPECT_LT(worst, 6.5F);
  }
}

TEST(Autopilot, SteersBackTowardsTheLine)
{
  // A straight road along z at x = 0, so x is the sideways error. A positive steer pushes towards
  // positive x: at x = -5 the answer is full lock of +1, at x = 5 it is -1.
  const Platform::Spline road = Platform::Spline::Through({{0, 0, 0}, {0, 0, 100}});
  const auto steer = [&](const Platform::Vector3& _at, const Platform::Vector3& _velocity)
  { return Morvel::AutopilotSteering::Steer(road, _at, _velocity, {}).Steer; };
  EXPECT_FLOAT_EQ(steer({-5, 0, 20}, {0, 0, 30}), 1.0F);
  EXPECT_FLOAT_EQ(steer({5, 0, 20}, {0, 0, 30}), -1.0F);
  EXPECT_NEAR(steer({0, 0, 20}, {0, 0, 30}), 0.0F, 1e-4F);
  // Already sliding back fast enough: ease off instead of overshooting.
  EXPECT_LT(steer({-1, 0, 20}, {5, 0, 30}), 0.0F);
  // A spline without points has no line to follow, and the answer must then be no steer at all.
  EXPECT_FLOAT_EQ(Morvel::AutopilotSteering::Steer(Platform::Spline{}, {-5, 0, 0}, {}, {}).Steer, 0.0F);
}

TEST(DriverNameList, DropsBlankLinesAndAnyLineEnd)
{
  // The text mixes the three kinds of line end, has blank lines between names and ends with a line
  // end. None of these may yield an empty name, and the space inside "Dee Jay" must survive.
  const auto names = Morvel::DriverNameList::Split("Ana\r\nBo\r\rCy\n\nDee Jay\n");
  EXPECT_EQ(names, (std::vector<std::string>{"Ana", "Bo", "Cy", "Dee Jay"}));
  EXPECT_TRUE(Morvel::DriverNameList::Split("\n\r\n").empty());
}

TEST(DriverNameList, TrimsToWholeCharacters)
{
  EXPECT_EQ(Morvel::DriverNameList::Trim("Throttle Kowal", 10), "Throttle K");
  EXPECT_EQ(Morvel::DriverNameList::Trim("Ugo Bolt", 10), "Ugo Bolt");
  // The limit counts characters and not bytes. The third character takes two bytes in UTF-8, so
  // the result has four bytes; cutting after three would leave half a character.
  EXPECT_EQ(Morvel::DriverNameList::Trim("Zo\xC3\xAB Lund", 3), "Zo\xC3\xAB");
  EXPECT_EQ(Morvel::DriverNameList::Trim("Ugo", 0), "");
}

// The shipped names are shown whole: none is longer than the label's limit, so none is
// ever cut mid-word.
TEST(DriverNameList, EveryShippedNameFitsTheLabelWhole)
{
  const std::string path =
      std::string(Morvel::SingletonNameGenerator::NAMES_BASE_PATH) + "/" + Morvel::SingletonNameGenerator::NAMES_FILE;
  std::string error;
  const auto text = Platform::Resources::LoadText(path, &error);
  ASSERT_TRUE(text.has_value()) << error;
  const std::vector<std::string> names = Morvel::DriverNameList::Split(*text);
  EXPECT_GE(names.size(), 100U);
  // The limit is the default of a newly built settings object; the shipped settings file is not
  // read here.
  const int limit = Morvel::GameSettingsFields{}.NameMaxLength;
  std::set<std::string> distinct;
  for (const std::string& name : names)
  {
    EXPECT_EQ(Morvel::DriverNameList::Trim(name, limit), name) << name << " is cut on the label";
    // The second part of the result of insert is false when the name was already in the set.
    EXPECT_TRUE(distinct.insert(name).second) << name << " is listed twice";
  }
}

TEST(DriverNameList, ShippedNamesAreManyAndVaried)
{
  const auto text = Platform::Resources::LoadText("cars/ai/nm");
  ASSERT_TRUE(text);
  const auto names = Morvel::DriverNameList::Split(*text);
  EXPECT_GE(names.size(), 150U);
  std::set<std::string> distinct(names.begin(), names.end());
  EXPECT_EQ(distinct.size(), names.size());
}
}  // namespace

namespace
{
TEST(InactivityCountdown, ReportsOnceEachWay)
{
  Morvel::InactivityCountdown countdown;
  int inactive = 0;
  int active = 0;
  // Runs one frame of 0.1 s. Update returns an empty value when there is nothing to report, true
  // when the player has become inactive and false when active again.
  const auto frame = [&](bool _pressed)
  {
    if (const auto report = countdown.Update(_pressed, 0.1F))
    {
      (*report ? inactive : active) += 1;
    }
  };
  for (int i = 0; i < 19; ++i)
  {
    frame(false);
  }
  EXPECT_EQ(inactive, 0);  // 1.9 s
  frame(false);
  EXPECT_EQ(inactive, 1);  // 2.0 s, counting the frame that started it
  for (int i = 0; i < 50; ++i)
  {
    frame(false);
  }
  EXPECT_EQ(inactive, 1);
  frame(true);
  // The second pressed frame must stay silent, since the return to activity was already reported
  // by the first.
  frame(true);
  EXPECT_EQ(active, 1);
  // A short lift after that starts a fresh countdown.
  for (int i = 0; i < 10; ++i)
  {
    frame(false);
  }
  // Ten frames are 1.0 s, below the 2.0 s limit. As no inactivity was reported, this press must
  // not report a return either.
  frame(true);
  EXPECT_EQ(inactive, 1);
  EXPECT_EQ(active, 1);
  EXPECT_FALSE(countdown.InactivityTimerTracking);
}
}  // namespace
