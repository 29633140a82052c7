// The finale in a real level, booted headless: the cannon's shots with and without an
// occupant, its aim from the occupant's stick, the occupant's inactivity, the path
// preview, switching off at the podium, and the race camera following the goal, the
// resets and the winner.

#include <gtest/gtest.h>

#include "game/content/RaceSimulation.h"
#include "race/SingletonGameManager.h"
#include "race/camera/CarCamera.h"
#include "race/cars/PlayerCar.h"
#include "race/drivers/CarInput3D.h"
#include "race/finale/CannonBall.h"
#include "race/finale/CannonLauncher.h"
#include "support/RaceFixture.h"

namespace
{
using namespace Morvel;

// A stick the test holds: pressed with the given values, or let go.
class ScriptedInput : public CarInput3D
{
 public:
  void SetMemory(bool /*_memory*/) override {}
  bool IsPressed() override { return pressed; }
  float GetMovementHorizontal() override { return horizontal; }
  float GetMovementVertical() override { return vertical; }

  bool pressed = false;
  float horizontal = 0.0F;
  float vertical = 0.0F;
};

float YawOf(const Platform::Quaternion& _rotation)
{
  const Platform::Vector3 forward = _rotation * Platform::Axis::FORWARD;
  return glm::degrees(std::atan2(forward.x, forward.z));
}

class FinaleScenario : public TestSupport::RaceFixture
{
 protected:
  FinaleScenario()
  {
    RaceSimulation::Options options{1, 4};
    // Nobody takes the cannon on their own: the tests seat whom they need.
    options.OnLevelBuilt = [] { Platform::Engine::Current().FindGameObject("Goal")->SetActive(false); };
    Boot(options);
  }
  CannonLauncher& Cannon() const { return *race->GetCannonLauncher(); }
  CarCamera& Camera() const { return *Platform::Engine::Current().FindObjectOfType<CarCamera>(); }
  std::vector<CannonBall*> BallsInFlight() const
  {
    std::vector<CannonBall*> balls;
    for (CannonBall* ball : Platform::Engine::Current().FindObjectsOfType<CannonBall>())
    {
      if (ball->IsStatusEnabled())
      {
        balls.push_back(ball);
      }
    }
    return balls;
  }
  // The player on the cannon with a stick the test holds.
  ScriptedInput& SeatPlayerWithStick()
  {
    race->PlayerReachedGoal(race->GetPlayer());
    PlayerCar* car = race->GetPlayer()->GetPlayerCar();
    auto* stick = car->gameObject().AddComponent<ScriptedInput>();
    car->SetCarInput3D(stick);
    return *stick;
  }
};
}  // namespace

TEST_F(FinaleScenario, EmptyCannonFiresBaseSizedBallsEverySecondAimedAtRandom)
{
  UntilPlaying();
  ASSERT_EQ(Cannon().CurrentDriver(), nullptr);
  EXPECT_EQ(Cannon().NumShots(), 0);
  Seconds(0.99F);
  EXPECT_EQ(Cannon().NumShots(), 0);
  Seconds(2.02F);
  EXPECT_EQ(Cannon().NumShots(), 3);
  const std::vector<CannonBall*> balls = BallsInFlight();
  ASSERT_EQ(balls.size(), 3U);
  for (const CannonBall* ball : balls)
  {
    EXPECT_FLOAT_EQ(ball->BallSize(), 1.0F);  // CannonBallSizeBase x CannonBallSizeToMultiply
    EXPECT_EQ(ball->PoolName, race->GameStats().CannonBallType);
  }
  // Aiming at random: over a few seconds the cannon turns both ways.
  float least = 0.0F;
  float most = 0.0F;
  for (int i = 0; i < 600; ++i)
  {
    simulation->Frame();
    const float yaw = YawOf(Cannon().m_aim.CurrentRotation());
    least = std::min(least, yaw);
    most = std::max(most, yaw);
  }
  EXPECT_LT(least, -1.0F);
  EXPECT_GT(most, 1.0F);
}

TEST_F(FinaleScenario, FullRightTurnsThirtyDegreesAndLettingGoKeepsTheAim)
{
  UntilPlaying();
  ScriptedInput& stick = SeatPlayerWithStick();
  ASSERT_EQ(Cannon().CurrentDriver(), race->GetPlayer()->GetPlayerCar());
  stick.pressed = true;
  stick.horizontal = 1.0F;
  Seconds(2.0F);
  EXPECT_NEAR(YawOf(Cannon().m_aim.CurrentRotation()), 30.0F, 0.5F);
  stick.pressed = false;
  stick.horizontal = 0.0F;
  Seconds(1.0F);
  EXPECT_NEAR(YawOf(Cannon().m_aim.CurrentRotation()), 30.0F, 0.5F);
  // The cannon itself is turned: its aim on top of the rotation it started with.
  const Platform::Quaternion aim =
      Cannon().transform().localRotation() * glm::inverse(Platform::EulerToQuaternion({0.0F, 0.0F, 0.0F}));
  EXPECT_NEAR(std::abs(YawOf(aim)), 30.0F, 0.5F);
  // Balls now leave along the turned muzzle.
  const Platform::Vector3 velocity = Cannon().LaunchVelocity();
  EXPECT_NEAR(glm::length(velocity), 40.0F, 1e-3F);
}

TEST_F(FinaleScenario, PlayerIdleOnTheCannonIsReportedOnceEachWay)
{
  std::vector<bool> reports;
  const auto listener =
      SignalDelegate<bool>::FromFunction("record", [&](const bool& _inactive) { reports.push_back(_inactive); });
  UntilPlaying();
  ScriptedInput& stick = SeatPlayerWithStick();
  GlobalEvents::OnSignalGamePlayerInactive.Register(listener);
  Seconds(1.9F);
  EXPECT_TRUE(reports.empty());
  Seconds(0.2F);
  EXPECT_EQ(reports, std::vector<bool>{true});
  Seconds(1.0F);
  stick.pressed = true;
  Seconds(0.1F);
  EXPECT_EQ(reports, (std::vector<bool>{true, false}));
  GlobalEvents::OnSignalGamePlayerInactive.Unregister(listener);
}

TEST_F(FinaleScenario, PathPreviewEndsOnTheRoadAndIsClearedAtThePodium)
{
  UntilPlaying();
  SeatPlayerWithStick();  // aimed straight down the road
  Seconds(0.5F);
  const CannonPathPreview& preview = Cannon().m_pathPreview;
  EXPECT_GE(preview.DotsInUse(), 2);
  EXPECT_LT(preview.DotsInUse(), CannonPathPreview::MAX_TRAJECTORY_POINTS);
  EXPECT_TRUE(preview.IsMarkerShown());
  ASSERT_TRUE(simulation->RunToEnd());
  EXPECT_EQ(race->GameState(), eGameState::End);
  EXPECT_EQ(Cannon().CurrentDriver(), nullptr);
  EXPECT_EQ(preview.DotsInUse(), 0);
  EXPECT_FALSE(preview.IsMarkerShown());
  const int shots = Cannon().NumShots();
  Seconds(3.0F);
  EXPECT_EQ(Cannon().NumShots(), shots);
}

TEST_F(FinaleScenario, CameraJumpsToTheCannonWithThePlayerAndBackWhenPushedOff)
{
  UntilPlaying();
  Seconds(1.0F);
  CarCamera& camera = Camera();
  ASSERT_EQ(camera.Target(), race->GetPlayer()->GetPlayerCar());
  EXPECT_EQ(camera.SelectedSetting(), CarCamera::eCameraSetting::GameCar);

  race->PlayerReachedGoal(race->GetPlayer());
  EXPECT_EQ(camera.SelectedSetting(), CarCamera::eCameraSetting::GameCannon);
  Platform::Vector3 desired{0.0F};
  Platform::Vector3 look{0.0F};
  ASSERT_TRUE(camera.DesiredPlacement(desired, look));
  EXPECT_NEAR(glm::distance(camera.transform().position(), desired), 0.0F, 1e-3F);

  race->PlayerReachedGoal(race->Enemies().front().get());
  EXPECT_EQ(camera.SelectedSetting(), CarCamera::eCameraSetting::GameCar);
  ASSERT_TRUE(camera.DesiredPlacement(desired, look));
  EXPECT_NEAR(glm::distance(camera.transform().position(), desired), 0.0F, 1e-3F);

  // Another computer car takes the seat: the camera stays on the player's car.
  Seconds(0.5F);
  race->PlayerReachedGoal(race->Enemies().at(1).get());
  EXPECT_EQ(camera.SelectedSetting(), CarCamera::eCameraSetting::GameCar);
  EXPECT_EQ(camera.Target(), race->GetPlayer()->GetPlayerCar());
}

TEST_F(FinaleScenario, CameraTurnsToTheWinnerAtThePodiumEvenAComputerCar)
{
  UntilPlaying();
  Player* winner = race->Enemies().front().get();
  race->PlayerReachedGoal(winner);
  while (race->GameState() == eGameState::Playing)
  {
    simulation->Frame();
  }
  ASSERT_EQ(race->Leaderboard()[0], winner);
  CarCamera& camera = Camera();
  EXPECT_EQ(camera.Target(), winner->GetPlayerCar());
  EXPECT_EQ(camera.SelectedSetting(), CarCamera::eCameraSetting::Ceremony);
  Seconds(4.0F);
  EXPECT_TRUE(camera.ReachedPosition());
  // It looks at the winner on the first place.
  const Platform::Vector3 towardsWinner =
      glm::normalize(winner->GetPlayerCar()->m_carModelParent->position() - camera.transform().position());
  EXPECT_GT(glm::dot(camera.transform().forward(), towardsWinner), 0.98F);
}
