// The race camera as a player reads it, on a portrait phone and a landscape monitor: level
// 1 booted headless and driven by the autopilot; once the race is under way the player's
// car stands in the lower third of the screen, about a fifth of its height, with the road
// ahead of it in view above it.

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/runtime/Screen.h"
#include "race/Player.h"
#include "race/cars/PlayerCar.h"
#include "support/RaceFixture.h"

namespace
{
using namespace Morvel;

struct ScreenSize
{
  int width;
  int height;
};

class CameraFraming : public TestSupport::RaceFixtureOf<testing::TestWithParam<ScreenSize>>
{
 protected:
  CameraFraming() { Platform::Screen::SetSize(GetParam().width, GetParam().height); }
  ~CameraFraming() override
  {
    Platform::Screen::SetSize(Platform::Screen::DEFAULT_WIDTH, Platform::Screen::DEFAULT_HEIGHT);
  }

  // The lowest and highest screen rows (fractions from the bottom) of a box around the car.
  static Platform::Vector2 RowsOfCar(const Platform::Camera& _camera, const Platform::Transform& _car)
  {
    float low = 2.0F;
    float high = -2.0F;
    for (const float x : {-1.0F, 1.0F})
    {
      for (const float y : {0.0F, 1.4F})
      {
        for (const float z : {-2.0F, 2.0F})
        {
          const float row = _camera.WorldToViewportPoint(_car.TransformPoint({x, y, z})).y;
          low = std::min(low, row);
          high = std::max(high, row);
        }
      }
    }
    return {low, high};
  }
};

TEST_P(CameraFraming, ThePlayersCarStandsInTheLowerThirdAboutAFifthOfTheScreenHigh)
{
  Boot({1, 7});
  UntilPlaying();
  Seconds(1.0F);  // up to speed
  const Platform::Camera* camera = Platform::Camera::main();
  ASSERT_NE(camera, nullptr);
  int looked = 0;
  for (int sample = 0; sample < 4; ++sample)
  {
    Seconds(0.5F);
    const PlayerCar* car = race->GetPlayer()->GetPlayerCar();
    if (car->GetStatus() != PlayerCar::eStatus::Playing && car->GetStatus() != PlayerCar::eStatus::Invincible)
    {
      continue;  // hit or seated: another view
    }
    ++looked;
    SCOPED_TRACE(sample);
    const Platform::Transform& body = *car->m_carModelParent;
    const Platform::Vector2 rows = RowsOfCar(*camera, body);
    const float centre = (rows.x + rows.y) * 0.5F;
    EXPECT_GT(rows.x, 0.02F) << "the whole car is on the screen";
    EXPECT_LT(centre, 1.0F / 3.0F) << "in the lower third";
    EXPECT_GT(rows.y - rows.x, 0.13F) << "about a fifth of the screen high";
    EXPECT_LT(rows.y - rows.x, 0.28F) << "about a fifth of the screen high";
    // The road 30 m ahead is in view, above the car.
    const Platform::Vector3 ahead = camera->WorldToViewportPoint(body.position() + Platform::Vector3(0, 0, 30.0F));
    EXPECT_GT(ahead.z, 0.0F);
    EXPECT_GT(ahead.y, rows.y);
    EXPECT_LT(ahead.y, 1.0F);
  }
  EXPECT_GT(looked, 0) << "the car was never seen driving";
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, CameraFraming,
                         testing::Values(ScreenSize{540, 960}, ScreenSize{1920, 1080}),
                         [](const testing::TestParamInfo<ScreenSize>& _info)
                         { return _info.param.width < _info.param.height ? "Portrait" : "Landscape"; });
}  // namespace
