// The race camera's placements: snapped and smoothed following, the car's direction
// factor, Fixed placements, field-of-view easing and FollowAndStop stopping.

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "race/camera/CarCamera.h"

using namespace Platform;
using Morvel::CarCamera;

namespace
{
// Places a race camera relative to a car and compares its position, view direction and field of
// view with values worked out by hand. The fixture builds one car, one camera and a set of follow
// settings; a test changes the settings or the car, then calls UpdateCameraSettings to choose a
// placement. Passing true there snaps a following camera at once, so such tests can check without
// stepping. Smoothed behaviour shows only after physics steps, run through the engine or by
// calling FixedUpdate directly.
constexpr float STEP = 0.02F;

// Keeps the starting numbers simple: the car at (2, 1, 10) facing +Z, with the camera 8 m back, 4
// m up and looking 6 m ahead. The expected positions in the tests follow from these, so changing
// one here means reworking them.
class CarCameraTest : public testing::Test
{
 protected:
  CarCameraTest()
  {
    car = GameObject::Create("CarModelParent");
    car->transform().SetPosition({2.0F, 1.0F, 10.0F});
    GameObject* object = GameObject::Create("Camera");
    object->AddComponent<Camera>();
    camera = object->AddComponent<CarCamera>();
    follow.m_backwardDistance = 8.0F;
    follow.m_upDistance = 4.0F;
    follow.m_lookAheadDistance = 6.0F;
    follow.m_fieldOfView = 50.0F;
    // The camera holds its own settings, so a test that wants others assigns them again before
    // calling UpdateCameraSettings.
    camera->m_cs_gameCar = follow;
    camera->SetTargetTransform(&car->transform());
  }

  Vector3 Position() const { return camera->transform().position(); }
  Vector3 Forward() const { return camera->transform().forward(); }

  Engine engine;
  GameObject* car = nullptr;
  CarCamera* camera = nullptr;
  CarCamera::CameraSettings follow;
};
}  // namespace

TEST_F(CarCameraTest, SnappedFollowStandsBehindAndAboveLookingAhead)
{
  camera->UpdateCameraSettings(CarCamera::eCameraSetting::GameCar, true);
  // Behind is z = 10 - 8 = 2 and above is y = 1 + 4 = 5. The point looked at keeps the car's
  // height and lies at z = 10 + 6 = 16.
  EXPECT_NEAR(glm::distance(Position(), Vector3(2.0F, 5.0F, 2.0F)), 0.0F, 1e-4F);
  const Vector3 towardsLook = glm::normalize(Vector3(2.0F, 1.0F, 16.0F) - Position());
  EXPECT_NEAR(glm::dot(Forward(), towardsLook), 1.0F, 1e-4F);
  EXPECT_FLOAT_EQ(camera->Camera()->fieldOfView, 50.0F);
}

TEST_F(CarCameraTest, DirectionsAndCarFactorChooseWhereBehindIs)
{
  car->transform().SetEulerAngles({0.0F, 90.0F, 0.0F});  // the car faces world +X
  struct Case
  {
    const char* name;
    CarCamera::eForwardDirection direction;
    float factor;
    Vector3 position;
  };
  // The 8 m go backwards along the chosen direction: world ahead gives z = 10 - 8 = 2, the car's
  // own forward gives x = 2 - 8 = -6. At factor 0.5 the blend is (0.5, 0, 0.5), which takes 4 m
  // off both x and z. Being shorter than a unit vector, it leaves the camera about 5.7 m behind
  // instead of 8.
  const Case cases[] = {
      {"world ahead", CarCamera::eForwardDirection::Ahead, 0.0F, {2.0F, 5.0F, 2.0F}},
      {"world behind", CarCamera::eForwardDirection::Behind, 0.0F, {2.0F, 5.0F, 18.0F}},
      {"the car's forward", CarCamera::eForwardDirection::Car, 0.0F, {-6.0F, 5.0F, 10.0F}},
      {"ahead turned fully to the car", CarCamera::eForwardDirection::Ahead, 1.0F, {-6.0F, 5.0F, 10.0F}},
      {"ahead turned halfway (not normalised)", CarCamera::eForwardDirection::Ahead, 0.5F, {-2.0F, 5.0F, 6.0F}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    CarCamera::CameraSettings settings = follow;
    settings.m_forwardDirection = c.direction;
    settings.m_lerpWithCarDirectionFactor = c.factor;
    camera->m_cs_gameCar = settings;
    camera->UpdateCameraSettings(CarCamera::eCameraSetting::GameCar, true);
    EXPECT_NEAR(glm::distance(Position(), c.position), 0.0F, 1e-3F);
  }
}

TEST_F(CarCameraTest, SmoothFollowGlidesAndEasesTheFieldOfView)
{
  camera->UpdateCameraSettings(CarCamera::eCameraSetting::GameCar, true);
  // Moving the car 20 m on puts the wanted camera position at z = 22. After one step the camera
  // must lie strictly between there and its old z = 2, which rules out both a jump and standing
  // still.
  car->transform().SetPosition({2.0F, 1.0F, 30.0F});
  // Set after the snap, which would have put it back to 50. One step then halves the gap of 20,
  // giving 60.
  camera->Camera()->fieldOfView = 70.0F;
  engine.StepFrame(STEP);
  EXPECT_GT(Position().z, 2.0F);
  EXPECT_LT(Position().z, 22.0F);
  // Half way each physics step at the default smoothing of 0.5.
  EXPECT_NEAR(camera->Camera()->fieldOfView, 60.0F, 1e-3F);
  engine.StepFrames(250, STEP);
  EXPECT_NEAR(glm::distance(Position(), Vector3(2.0F, 5.0F, 22.0F)), 0.0F, 0.05F);
  EXPECT_NEAR(camera->Camera()->fieldOfView, 50.0F, 1e-3F);
}

TEST_F(CarCameraTest, FixedPlacementIgnoresTheCar)
{
  CarCamera::CameraSettings fixed;
  fixed.m_lookStyle = CarCamera::eLookStyle::Fixed;
  fixed.m_backwardDistance = 5.0F;
  fixed.m_upDistance = 3.0F;
  fixed.m_lookAheadDistance = 10.0F;
  camera->m_cs_ceremony = fixed;
  camera->UpdateCameraSettings(CarCamera::eCameraSetting::Ceremony, true);
  // A Fixed placement is measured from the world's origin: 5 m back, 3 m up, looking at (0, 0,
  // 10). That makes the view direction (0, -3, 15) before normalising.
  EXPECT_NEAR(glm::distance(Position(), Vector3(0.0F, 3.0F, -5.0F)), 0.0F, 1e-4F);
  car->transform().SetPosition({50.0F, 0.0F, 0.0F});
  engine.StepFrames(20, STEP);
  EXPECT_NEAR(glm::distance(Position(), Vector3(0.0F, 3.0F, -5.0F)), 0.0F, 1e-4F);
  EXPECT_NEAR(glm::dot(Forward(), glm::normalize(Vector3(0.0F, -3.0F, 15.0F))), 1.0F, 1e-4F);
}

TEST_F(CarCameraTest, FollowAndStopStaysOnceReachedUntilAnotherPlacement)
{
  CarCamera::CameraSettings stop = follow;
  stop.m_lookStyle = CarCamera::eLookStyle::FollowAndStop;
  camera->m_cs_gameCannon = stop;
  // FollowAndStop glides to its place even when a snap is asked for.
  camera->UpdateCameraSettings(CarCamera::eCameraSetting::GameCannon, true);
  // Not snapped: still where it was.
  EXPECT_FALSE(camera->ReachedPosition());
  engine.StepFrames(150, STEP);
  ASSERT_TRUE(camera->ReachedPosition());
  const Vector3 stoppedAt = Position();
  car->transform().SetPosition({2.0F, 1.0F, 40.0F});
  engine.StepFrames(50, STEP);
  // Compared exactly, because a camera that has stopped must not drift at all, even with its car
  // 30 m further on.
  EXPECT_EQ(Position(), stoppedAt);
  // Choosing a placement again, even the same one, ends the stop and the camera follows once more.
  camera->UpdateCameraSettings(CarCamera::eCameraSetting::GameCannon, false);
  engine.StepFrames(5, STEP);
  EXPECT_GT(Position().z, stoppedAt.z + 1.0F);
}

TEST_F(CarCameraTest, NoTargetLeavesAFollowingCameraWhereItIs)
{
  // Without a target a following camera has nothing to measure from, so neither the snap nor the
  // later steps may move it.
  camera->SetTargetTransform(nullptr);
  camera->transform().SetPosition({1.0F, 2.0F, 3.0F});
  camera->UpdateCameraSettings(CarCamera::eCameraSetting::GameCar, true);
  engine.StepFrames(10, STEP);
  EXPECT_EQ(Position(), Vector3(1.0F, 2.0F, 3.0F));
}

TEST_F(CarCameraTest, HillLiftRaisesTheViewOnClimbsAndDescentsAndLeavesFlatRoadAlone)
{
  camera->m_hillLift = 1.0F;
  struct Case
  {
    const char* name;
    float pitch;     // degrees, nose down positive (the engine's X rotation)
    float rise;      // expected height over the flat placement, metres
    float lookRise;  // expected rise of the point looked at
  };
  const float slope = std::tan(glm::radians(20.0F));
  // tan(20 degrees) is about 0.364, so the camera rises 0.364 x 8 = 2.91 m whether the car climbs
  // or descends. The point looked at follows the road instead: 0.364 x 6 = 2.18 m up on a climb,
  // the same amount down on a descent.
  const Case cases[] = {
      {"flat road", 0.0F, 0.0F, 0.0F},
      {"climbing", -20.0F, slope * 8.0F, slope * 6.0F},
      {"descending", 20.0F, slope * 8.0F, -slope * 6.0F},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    car->transform().SetEulerAngles({c.pitch, 0.0F, 0.0F});
    // The snap takes over the car's whole slope at once; without it the slope would still be
    // easing in and the heights would fall short.
    camera->UpdateCameraSettings(CarCamera::eCameraSetting::GameCar, true);
    Vector3 position{0.0F};
    Vector3 lookAt{0.0F};
    ASSERT_TRUE(camera->DesiredPlacement(position, lookAt));
    EXPECT_NEAR(position.y, 5.0F + c.rise, 1e-3F);
    EXPECT_NEAR(lookAt.y, 1.0F + c.lookRise, 1e-3F);
  }
}

TEST_F(CarCameraTest, HillLiftFollowsTheSlopeSmoothlyWhileDriving)
{
  camera->m_hillLift = 1.0F;
  // Snapped while the car is level, so the followed slope starts from zero before the ramp.
  camera->UpdateCameraSettings(CarCamera::eCameraSetting::GameCar, true);
  car->transform().SetEulerAngles({-20.0F, 0.0F, 0.0F});  // a ramp starts
  // Called directly so that exactly one smoothing step lies between the ramp's start and the
  // reading.
  camera->FixedUpdate();
  const float first = camera->FollowedSlope();
  EXPECT_GT(first, 0.0F);
  EXPECT_LT(first, std::tan(glm::radians(20.0F)) * 0.5F) << "one step does not take the whole ramp";
  for (int i = 0; i < 200; ++i)
  {
    camera->FixedUpdate();
  }
  EXPECT_NEAR(camera->FollowedSlope(), std::tan(glm::radians(20.0F)), 1e-3F);
}
