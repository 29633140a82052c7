// Whole races of level 1, booted headless and stepped frame by frame: the states and
// their times, the score and reward rules, the cannon seat, the car change, and the same
// race for the same seed.

#include <gtest/gtest.h>

#include "data/DSGameProgress.h"
#include "game/content/FollowMainCamera.h"
#include "game/content/RaceSimulation.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "race/RaceProgress.h"
#include "race/SingletonGameManager.h"
#include "race/SingletonWeatherController.h"
#include "race/SpawnPoint.h"
#include "race/cars/PlayerCar.h"
#include "race/finale/CannonLauncher.h"
#include "support/RaceFixture.h"

namespace
{
using namespace Morvel;

// One step at sixty frames a second. The timing checks count their slack in it, because a wait can
// only end on a frame.
constexpr float FRAME = 1.0F / 60.0F;

class RaceScenario : public TestSupport::RaceFixture
{
 protected:
  // Looks the object up by name in the running engine, so it works only after Boot. The ASSERT
  // leaves just this helper: with an unknown name the test is marked failed but carries on.
  static void SetActive(const char* _name, bool _active)
  {
    Platform::GameObject* object = Platform::Engine::Current().FindGameObject(_name);
    ASSERT_NE(object, nullptr) << _name;
    object->SetActive(_active);
  }
  static void DisableAISpawnPoints(int _keep)
  {
    int kept = 0;
    for (SpawnPoint* point : Platform::Engine::Current().FindObjectsOfType<SpawnPoint>())
    {
      // The count goes up only for AICar points, since the right side of the && is skipped for the
      // others. With _keep 2 the first two see 0 and 1 and stay on, while the third sees 2 and is
      // switched off. With _keep 0 each AICar point goes off.
      if (point->SpawnPointType == eSpawnPointType::AICar && kept++ >= _keep)
      {
        point->SetEnabled(false);
      }
    }
  }
  // Gives the time of the first change to _state. A state that never came is a recorded failure
  // and -1.0, so the caller's sums still run; an ASSERT cannot be used in a function that returns
  // a value.
  double StateTime(const RaceReport& _report, const std::string& _state) const
  {
    for (const auto& change : _report.States)
    {
      if (change.State == _state)
      {
        return change.Time;
      }
    }
    ADD_FAILURE() << "no state " << _state;
    return -1.0;
  }
};

TEST_F(RaceScenario, StatesFollowEachOtherAtTheirTimes)
{
  SingletonGameManager& race = Boot({1, 7});
  // The computer cars arrive one by one after Play.
  std::vector<double> arrivals;
  // Watches the list grow while the cars arrive. One arrival at most is noted per frame, so two
  // cars in the same frame would show up a frame apart.
  while (race.GameState() != eGameState::ThreeTwoOne)
  {
    simulation->Frame();
    if (race.Enemies().size() > arrivals.size())
    {
      arrivals.push_back(Platform::Time::time());
    }
  }
  ASSERT_TRUE(simulation->RunToEnd());
  const RaceReport report = simulation->Report();
  std::vector<std::string> names;
  for (const auto& change : report.States)
  {
    names.push_back(change.State);
  }
  // The whole list is compared, so a skipped, repeated or extra state fails as well as a wrong
  // order.
  EXPECT_EQ(names, (std::vector<std::string>{"PressPlayToStart", "Starting", "FindingPlayers", "ThreeTwoOne", "Playing",
                                             "Podium", "End"}));
  EXPECT_DOUBLE_EQ(StateTime(report, "PressPlayToStart"), 0.0);
  const double finding = StateTime(report, "FindingPlayers");
  // Each delay waits in half-second slices, each slice one frame late.
  const double countdown = StateTime(report, "ThreeTwoOne") - finding;
  EXPECT_GE(countdown, 1.929 - 1e-3);
  // The arrival times below split 1.929 into gaps of 0.833, 0.556, 0.347 and 0.193. In half-second
  // slices these take two, two, one and one, so six frames of lateness, 0.1 s, are allowed.
  EXPECT_LE(countdown, 1.929 + 6 * FRAME);
  EXPECT_NEAR(StateTime(report, "Playing") - StateTime(report, "ThreeTwoOne"), 3.0, FRAME + 1e-3);
  EXPECT_NEAR(StateTime(report, "Podium") - StateTime(report, "Playing"), 30.0, FRAME + 1e-3);
  // The podium and the end fall on the same clock reading, so no frame of slack is given.
  EXPECT_DOUBLE_EQ(StateTime(report, "End"), StateTime(report, "Podium"));

  // Stops the test here on a wrong count, as the loop below reads four entries.
  ASSERT_EQ(arrivals.size(), 4U);
  // Seconds after the first car. The last one has waited 0.833, 0.556 and 0.347, which is two, two
  // and one slices, hence the five frames of slack.
  const double nominal[] = {0.0, 0.833, 1.389, 1.736};
  for (size_t i = 0; i < 4; ++i)
  {
    SCOPED_TRACE(i);
    const double after = arrivals[i] - arrivals[0];
    EXPECT_GE(after, nominal[i] - 1e-3);
    EXPECT_LE(after, nominal[i] + 5 * FRAME);
  }
  EXPECT_EQ(report.AICars, 4);
}

TEST_F(RaceScenario, TheNumberOfSpawnPointsDecidesTheNumberOfComputerCars)
{
  struct Case
  {
    int spawnPoints;
    int cars;
  };
  for (const Case c : {Case{2, 2}, Case{0, 0}})
  {
    SCOPED_TRACE(c.spawnPoints);
    // Each case needs a fresh start, as both boot a race within one test.
    Restart();
    RaceSimulation::Options options{1, 11};
    // The points are switched off from the hook, before the cars arrive after Play. The lambda
    // holds c by reference, which is fine because the race ends within this turn of the loop.
    options.OnLevelBuilt = [&] { DisableAISpawnPoints(c.spawnPoints); };
    SingletonGameManager& race = Boot(options);
    ASSERT_TRUE(simulation->RunToEnd());
    const RaceReport report = simulation->Report();
    EXPECT_EQ(report.AICars, c.cars);
    EXPECT_EQ(report.Participants.size(), static_cast<size_t>(c.cars + 1));
    if (c.cars == 0)
    {
      // Alone, the player takes first place whatever the score.
      EXPECT_EQ(report.Position, 1);
      EXPECT_TRUE(report.Win);
      EXPECT_EQ(report.Leaderboard.size(), 1U);
    }
    (void)race;
  }
}

TEST_F(RaceScenario, NobodyScoringLeavesThePlayerFirstWithCoinsAndAKey)
{
  SingletonGameManager& race = Boot({1, 5});
  SetActive("Goal", false);  // nobody can reach the cannon
  ASSERT_TRUE(simulation->RunToEnd());
  const RaceReport report = simulation->Report();
  for (const auto& participant : report.Participants)
  {
    EXPECT_EQ(participant.Score, 0) << participant.Name;
  }
  EXPECT_EQ(report.Position, 1);
  EXPECT_TRUE(report.Win);
  EXPECT_EQ(report.CoinReward, 150);  // 50, tripled for the VIP player
  EXPECT_TRUE(report.KeyReward);
  // Everyone is level at zero, so this shows the tie going to the player, who is the first
  // participant in the report.
  EXPECT_EQ(report.Leaderboard.front(), report.Participants.front().Name);
  ASSERT_NE(RaceProgress::Progress(), nullptr);
  EXPECT_EQ(RaceProgress::Progress()->Level(), 2);  // the win raised the level
  EXPECT_EQ(RaceProgress::Progress()->Keys(), DSGameProgress::INITIAL_KEYS + 1);
  (void)race;
}

TEST_F(RaceScenario, CannonSecondsBecomePointsUntilTheOccupantIsDisplaced)
{
  SingletonGameManager& race = Boot({1, 3});
  // With the goal off no car can take the seat by driving, so only the direct calls below change
  // who sits there.
  SetActive("Goal", false);
  UntilState(eGameState::Playing);
  ASSERT_GE(race.Enemies().size(), 2U);
  Player* first = race.Enemies()[0].get();
  Player* second = race.Enemies()[1].get();
  race.PlayerReachedGoal(first);
  EXPECT_EQ(race.CannonPlayer(), first);
  EXPECT_EQ(first->GetPlayerCar()->GetStatus(), PlayerCar::eStatus::Cannon);
  EXPECT_EQ(race.GetCannonLauncher()->CurrentDriver(), first->GetPlayerCar());
  // Two whole seconds make two points. The 0.7 s on top keeps the count away from a whole second,
  // where one frame could tip it, and leaves a rest that must be dropped.
  Seconds(2.7F);
  race.PlayerReachedGoal(second);
  EXPECT_EQ(race.GetCarScore(first), 2);
  EXPECT_EQ(race.CannonPlayer(), second);
  // The displaced car is back on its start line, invincible.
  EXPECT_EQ(first->GetPlayerCar()->GetStatus(), PlayerCar::eStatus::Invincible);
  // No frame has run since the displacement, so the timer still holds its full value.
  EXPECT_FLOAT_EQ(first->GetPlayerCar()->InvincibilityTimer(), 2.0F);
  // Had the 0.7 s passed to the second car, 0.7 + 0.5 = 1.2 s would have given it a point.
  Seconds(0.5F);
  EXPECT_EQ(race.GetCarScore(first), 2);
  EXPECT_EQ(race.GetCarScore(second), 0);  // the 0.7 s did not carry over
}

TEST_F(RaceScenario, ReachingTheGoalOutsideTheRaceDoesNothing)
{
  SingletonGameManager& race = Boot({1, 3});
  UntilState(eGameState::ThreeTwoOne);
  race.PlayerReachedGoal(race.GetPlayer());
  EXPECT_EQ(race.CannonPlayer(), nullptr);
  EXPECT_EQ(race.GameStats().NumReachGoal, 0);
  // Keeps cars from reaching the goal during the race itself, so the count of zero after the end
  // speaks only for the direct calls.
  SetActive("Goal", false);
  ASSERT_TRUE(simulation->RunToEnd());
  race.PlayerReachedGoal(race.GetPlayer());
  EXPECT_EQ(race.CannonPlayer(), nullptr);
  EXPECT_EQ(race.GameStats().NumReachGoal, 0);
}

TEST_F(RaceScenario, StartingFromTheCannonSeatsThePlayerInTheFirstFrameOfPlaying)
{
  SingletonGameManager& race = Boot({1, 9});
  race.StartPlayerFromLauncher();
  // Leaves the loop on the first frame that shows Playing, so the checks below see the seat before
  // another frame can run.
  while (race.GameState() != eGameState::Playing)
  {
    simulation->Frame();
  }
  EXPECT_EQ(race.CannonPlayer(), race.GetPlayer());
  EXPECT_TRUE(race.IsUserOnCannon());
  EXPECT_EQ(race.GetPlayer()->GetPlayerCar()->GetStatus(), PlayerCar::eStatus::Cannon);
  EXPECT_EQ(race.GameStats().NumReachGoal, 1);
}

TEST_F(RaceScenario, ChangingTheSelectedCarReplacesThePlayersCar)
{
  RaceSimulation::Options options{1, 4};
  // Holds the race before its start, so the player's car is the only one when the cars are counted
  // at the end.
  options.AutoStart = false;
  SingletonGameManager& race = Boot(options);
  // Its address identifies the listener in the registration.
  struct Owner
  {
  } owner;
  std::vector<Player*> spawned;
  GlobalEvents::OnSignalGamePlayerSpawned.Register(SignalDelegate<Player*>::FromFunction(
      &owner, "spawned", [&](Player* const& _player) { spawned.push_back(_player); }));
  UntilState(eGameState::PressPlayToStart);
  // A Ref rather than a plain pointer, because it is tested after the car is destroyed.
  Platform::Ref<PlayerCar> before = race.GetPlayer()->GetPlayerCar();
  ASSERT_TRUE(before);
  ASSERT_TRUE(RaceProgress::Progress()->SetCarModel(eCarModels::monstertruck_9a));
  // Checked without stepping a frame: the new car is spawned within the SetCarModel call.
  EXPECT_EQ(spawned.size(), 1U);
  EXPECT_EQ(race.GameStats().CarModel, eCarModels::monstertruck_9a);
  PlayerCar* after = race.GetPlayer()->GetPlayerCar();
  ASSERT_NE(after, nullptr);
  // The old car lives until the frame's end, so the two addresses cannot be equal by reuse.
  EXPECT_NE(after, before.Get());
  EXPECT_EQ(race.GetPlayer()->Settings.CarModel, eCarModels::monstertruck_9a);
  simulation->Frame();
  EXPECT_FALSE(before);  // the old car is gone at the frame's end
  EXPECT_EQ(Platform::Engine::Current().FindObjectsOfType<PlayerCar>().size(), 1U);
}

TEST_F(RaceScenario, TheSameSeedPlaysTheSameRace)
{
  std::vector<std::string> lines;
  for (int run = 0; run < 2; ++run)
  {
    // Also done before the first run, so that both begin alike.
    Restart();
    Boot({1, 21});
    ASSERT_TRUE(simulation->RunToEnd());
    lines.push_back(simulation->Report().ToJsonLine());
  }
  EXPECT_EQ(lines[0], lines[1]);
}
}  // namespace

namespace
{
TEST_F(RaceScenario, TheSecondSubLevelSnows)
{
  Boot({2, 1});
  // Gives the flakes time to gather before they are counted.
  Seconds(2.0F);
  SingletonWeatherController* weather = SingletonWeatherController::Get(false);
  ASSERT_NE(weather, nullptr);
  EXPECT_EQ(weather->GetWeatherType(), eWeather::SnowHeavy);
  Platform::GameObject* snow = weather->m_snowHeavy.Get();
  Platform::GameObject* rain = weather->m_rainHeavy.Get();
  ASSERT_NE(snow, nullptr);
  ASSERT_NE(rain, nullptr);
  EXPECT_TRUE(snow->activeInHierarchy());
  EXPECT_FALSE(rain->activeInHierarchy());
  auto* particles = snow->GetComponent<Platform::ParticleSystem>();
  ASSERT_NE(particles, nullptr);
  EXPECT_TRUE(particles->isPlaying());
  EXPECT_GT(particles->particleCount(), 100);
  // The snow falls from above the view, wherever the camera goes.
  const Platform::Vector3 view = Platform::Camera::main()->transform().position();
  const auto* follower = snow->GetComponent<FollowMainCamera>();
  ASSERT_NE(follower, nullptr);
  EXPECT_GT(follower->Offset.y, 2.0F);
  // Compares heights only: the snow must hang at the camera's height plus the offset, within half
  // a unit.
  EXPECT_NEAR(snow->transform().position().y - view.y, follower->Offset.y, 0.5F);
  // Straight down is -1, so this allows a tilt of about 8 degrees.
  EXPECT_LT(snow->transform().forward().y, -0.99F);
}
}  // namespace
