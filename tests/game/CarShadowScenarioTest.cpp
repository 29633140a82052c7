// The cars' shadows through a headless race of level 1: while a car rolls on the road its
// shadow takes the road's height from the car's contact (the road's plane through the
// contact point) instead of a ray, so that plane must give, under the shadow, the height a
// ray straight down finds, to the eye; and the shadow shows whenever the car is on the road.

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "game/content/CarShadow.h"
#include "platform/physics/Physics.h"
#include "platform/render/BlobShadow.h"
#include "race/RaceLayers.h"
#include "race/cars/PlayerCarSphere.h"
#include "support/RaceFixture.h"

namespace
{
using namespace Morvel;

class CarShadows : public TestSupport::RaceFixture
{
};

TEST_F(CarShadows, FromTheRoadContactTheySitWhereARayFindsTheRoad)
{
  RaceSimulation::Options options;
  options.Level = 1;
  options.Seed = 42;
  Boot(options);
  int compared = 0;
  int close = 0;
  float worst = 0.0F;
  for (int frame = 0; frame < 2400; ++frame)
  {
    simulation->Frame();
    for (CarShadow* shadow : Platform::Engine::Current().FindObjectsOfType<CarShadow>())
    {
      const auto* car = shadow->GetComponentInParent<PlayerCarSphere>();
      const auto* blob = shadow->GetComponent<Platform::BlobShadow>();
      Platform::Vector3 point{0.0F};
      Platform::Vector3 normal{0.0F};
      const Platform::Vector3 at = shadow->transform().position();
      if (car == nullptr || blob == nullptr || !car->RoadContact(point, normal) ||
          glm::length(Platform::Vector3(at.x - point.x, 0.0F, at.z - point.z)) > CarShadow::MAX_CONTACT_REACH)
      {
        continue;
      }
      EXPECT_TRUE(blob->IsEnabled());
      Platform::RaycastHit hit;
      if (!Platform::Physics::Raycast(at + Platform::Vector3(0.0F, 1.0F, 0.0F), {0.0F, -1.0F, 0.0F}, hit,
                                      shadow->MaxDrop, RaceLayers::Mask(RaceLayers::ROAD),
                                      Platform::QueryTriggerInteraction::Ignore))
      {
        continue;
      }
      const float error = std::fabs(hit.point.y - blob->groundHeight);
      ++compared;
      close += error < 0.05F ? 1 : 0;
      worst = std::max(worst, error);
    }
  }
  // The cars spend most of the race on the road.
  ASSERT_GT(compared, 3000);
  EXPECT_GT(close, compared * 99 / 100) << "of " << compared << " frames, worst " << worst << " m";
  EXPECT_LT(worst, 0.3F);
}
}  // namespace
