// The place of a car preview on a screen holds pieces of the screen's own layout too
// (the caption with the won car's name): taking the preview away must leave them.

#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/CarModelUI.h"
#include "progression/CarModelUISpawner.h"
#include "support/LogRecorder.h"
#include "support/ScopedStaticState.h"

namespace
{
using namespace Morvel;

constexpr float FRAME = 1.0F / 60.0F;

class CarModelUISpawnerTest : public ::testing::Test
{
 protected:
  CarModelUISpawnerTest()
  {
    place = Platform::GameObject::Create("ChestCar");
    place->AddComponent<Platform::RectTransform>();
    Platform::GameObject* caption = Platform::GameObject::Create("ChestCarName", &place->transform());
    caption->AddComponent<Platform::RectTransform>();
    label = caption->AddComponent<Platform::Text>();
    spawner = place->AddComponent<CarModelUISpawner>();
    spawner->m_nameLabel = label;
  }

  // A preview as the car factory leaves it under the place: its root holds the CarModelUI.
  Platform::GameObject* AddPreview()
  {
    Platform::GameObject* preview = Platform::GameObject::Create("car_ui(Clone)", &place->transform());
    preview->AddComponent<Platform::RectTransform>();
    preview->AddComponent<CarModelUI>();
    return preview;
  }

  TestSupport::ScopedStaticState<> state;
  TestSupport::ScopedLogRecorder log;
  Platform::Engine engine;
  Platform::GameObject* place = nullptr;
  Platform::Ref<Platform::Text> label;
  Platform::Ref<CarModelUISpawner> spawner;
};

TEST_F(CarModelUISpawnerTest, RemovingThePreviewLeavesTheCaptionOfThePlace)
{
  // No car factory here: the name is still written, and nothing else is made.
  spawner->SpawnModel(eCarModels::monstertruck_9a);
  EXPECT_EQ(label->text(), "Monster Truck 9A");
  EXPECT_EQ(spawner->ShownModel(), eCarModels::monstertruck_9a);
  EXPECT_TRUE(log->Contains("Creating car UI [monstertruck_9a]"));

  const Platform::Ref<Platform::GameObject> first = AddPreview();
  const Platform::Ref<Platform::GameObject> second = AddPreview();
  spawner->DestroyModel();
  EXPECT_FALSE(first->activeSelf()) << "the old car is out of sight at once";
  engine.StepFrame(FRAME);
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_EQ(second.Get(), nullptr);
  ASSERT_NE(label.Get(), nullptr) << "the caption is a piece of the screen, not a preview";
  EXPECT_EQ(label->text(), "");
  EXPECT_EQ(place->transform().childCount(), 1);
  EXPECT_EQ(spawner->ShownModel(), eCarModels::NONE);

  // The place is used again for the next reveal.
  spawner->SpawnModel(eCarModels::car_05);
  EXPECT_EQ(label->text(), "Car 05");
}
}  // namespace
