// Camera projections and conversions between world, screen and viewport points.

#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "platform/runtime/Screen.h"

using namespace Platform;

namespace
{
// Checks the camera's conversions between world, screen and viewport points, and which camera
// counts as the main one, on a fixed 540 x 960 screen. The expected pixel values in the tests
// follow from that size. The screen size is static state shared beyond the fixture, so the
// destructor puts the defaults back for whatever test runs next.
class CameraTest : public ::testing::Test
{
 protected:
  CameraTest() { Screen::SetSize(540, 960); }
  ~CameraTest() override { Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT); }
  Engine engine;
};

TEST_F(CameraTest, APointStraightAheadProjectsToTheScreenCentre)
{
  Camera& camera = RenderTest::AddCamera();
  const Vector3 screen = camera.WorldToScreenPoint({0, 0, 10});
  // The centre is half the size the fixture sets: 540 / 2 = 270 and 960 / 2 = 480.
  EXPECT_NEAR(screen.x, 270.0F, 1e-3F);
  EXPECT_NEAR(screen.y, 480.0F, 1e-3F);
  // The third component is the distance ahead of the camera in world units, not a 0 to 1 depth, so
  // it goes negative for points behind.
  EXPECT_NEAR(screen.z, 10.0F, 1e-4F);
  // Right and up in the world are right and up on the screen (origin bottom-left).
  EXPECT_GT(camera.WorldToScreenPoint({1, 0, 10}).x, 270.0F);
  EXPECT_GT(camera.WorldToScreenPoint({0, 1, 10}).y, 480.0F);
  EXPECT_LT(camera.WorldToScreenPoint({0, 0, -10}).z, 0.0F) << "behind the camera";
}

TEST_F(CameraTest, TheVerticalFieldOfViewSpansTheScreenHeight)
{
  Camera& camera = RenderTest::AddCamera(90.0F);
  // At 90 degrees, a point as high as it is far lies on the top edge.
  EXPECT_NEAR(camera.WorldToViewportPoint({0, 10, 10}).y, 1.0F, 1e-4F);
  EXPECT_NEAR(camera.aspect(), 540.0F / 960.0F, 1e-6F);
}

TEST_F(CameraTest, ScreenPointsRoundTripThroughRaysAndWorldPoints)
{
  Camera& camera = RenderTest::AddCamera();
  camera.transform().SetPosition({3, 2, -5});
  camera.transform().SetEulerAngles({20, 30, 0});
  // The centre, two opposite corners and a point between, each at its own depth.
  const Vector3 points[] = {{270, 480, 7}, {0, 0, 3}, {540, 960, 12}, {100, 800, 50}};
  for (const Vector3& point : points)
  {
    SCOPED_TRACE(testing::Message() << point.x << "," << point.y << "," << point.z);
    const Vector3 world = camera.ScreenToWorldPoint(point);
    const Vector3 back = camera.WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, point.x, 1e-2F);
    EXPECT_NEAR(back.y, point.y, 1e-2F);
    EXPECT_NEAR(back.z, point.z, 1e-3F);

    const Ray ray = camera.ScreenPointToRay(point);
    EXPECT_NEAR(glm::length(ray.direction), 1.0F, 1e-5F);
    // Every point along the ray shares one pixel but not one depth, so only x and y are compared.
    const Vector3 onRay = camera.WorldToScreenPoint(ray.GetPoint(20.0F));
    EXPECT_NEAR(onRay.x, point.x, 1e-2F);
    EXPECT_NEAR(onRay.y, point.y, 1e-2F);
    EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, camera.nearClipPlane, 1e-3F) << "starts on the near plane";
  }
}

TEST_F(CameraTest, ViewportAndScreenConversionsFollowTheCameraRectangle)
{
  Camera& camera = RenderTest::AddCamera();
  camera.rect = {0.5F, 0.0F, 0.5F, 0.5F};  // bottom-right quarter
  // Viewport points are fractions of the camera's rectangle: (0.5 + 0.5 * 0.5) * 540 = 405 across
  // and 0.5 * 0.5 * 960 = 240 up.
  const Vector3 screen = camera.ViewportToScreenPoint({0.5F, 0.5F, 1.0F});
  EXPECT_NEAR(screen.x, 405.0F, 1e-3F);
  EXPECT_NEAR(screen.y, 240.0F, 1e-3F);
  const Vector3 viewport = camera.ScreenToViewportPoint(screen);
  EXPECT_NEAR(viewport.x, 0.5F, 1e-5F);
  EXPECT_NEAR(viewport.y, 0.5F, 1e-5F);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera)
{
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject* untagged = GameObject::Create("Other");
  untagged->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& tagged = RenderTest::AddCamera();
  EXPECT_EQ(Camera::main(), &tagged);
  tagged.SetEnabled(false);
  // The untagged camera is still enabled here, yet it does not stand in.
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, MainFollowsCamerasMadeDeactivatedAndDestroyedAfterItWasAsked)
{
  Camera& first = RenderTest::AddCamera();
  // Asking before the second camera exists means an answer remembered from here would show up as
  // stale below.
  EXPECT_EQ(Camera::main(), &first);
  Camera& second = RenderTest::AddCamera();
  EXPECT_EQ(Camera::main(), &first);
  first.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), &second);
  first.gameObject().SetActive(true);
  // The earlier camera wins again once reactivated, so coming back does not put it behind the
  // second.
  EXPECT_EQ(Camera::main(), &first);
  Object::Destroy(&first.gameObject());
  // A frame is stepped so that the destruction has gone through before the question is asked
  // again.
  engine.StepFrame(0.1F);
  EXPECT_EQ(Camera::main(), &second);
}
}  // namespace
