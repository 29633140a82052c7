// The level's small managers: driver names, weather, the road's projection and
// materials, and the inactivity report.

#include <gtest/gtest.h>

#include "core/GlobalEvents.h"
#include "race/SingletonNameGenerator.h"
#include "race/SingletonRoadSpline.h"
#include "race/SingletonWeatherController.h"
#include "race/drivers/InactivityTracker.h"
#include "support/ScopedStaticState.h"

namespace
{
using namespace Morvel;

// Runs the level's small managers on a fresh engine and checks what they answer. In the first
// three tests a manager is added to a new game object, given its data through a setter or field,
// and then asked. The inactivity test owns its tracker directly, steps the engine's clock and lets
// the tracker read the button state, collecting the signals it raises. The scoped static state is
// declared before the engine, so it is built first and outlives the engine when a test ends.
class RaceServices : public ::testing::Test
{
 protected:
  TestSupport::ScopedStaticState<> state;
  Platform::Engine engine;
};

TEST_F(RaceServices, NameGeneratorReadsTheShippedNamesAndCutsThem)
{
  // A fixed seed keeps the hundred draws below the same on each run.
  Platform::Random::InitState(3);
  auto* names = Platform::GameObject::Create("Names")->AddComponent<SingletonNameGenerator>();
  ASSERT_EQ(SingletonNameGenerator::Get(false), names);
  EXPECT_EQ(names->Names().size(), 200U);
  for (int i = 0; i < 100; ++i)
  {
    const std::string name = names->GetRandomName(10);
    ASSERT_FALSE(name.empty());
    ASSERT_LE(name.size(), 10U);
  }
  // The blank line must not be drawn as a name, which leaves one candidate. Its 17 characters cut
  // at 10 give "Bartholome".
  names->SetNamesText("Bartholomew Quill\r\n\r\n");
  EXPECT_EQ(names->GetRandomName(10), "Bartholome");
  names->SetNamesText("");
  EXPECT_EQ(names->GetRandomName(10), "UNKNOWN");
}

TEST_F(RaceServices, WeatherShowsOneEffectOrNone)
{
  auto* weather = Platform::GameObject::Create("Weather")->AddComponent<SingletonWeatherController>();
  Platform::GameObject* rain = Platform::GameObject::Create("Rain");
  Platform::GameObject* snow = Platform::GameObject::Create("Snow");
  weather->m_rainHeavy = rain;
  weather->m_snowHeavy = snow;
  struct Case
  {
    eWeather weather;
    bool rain;
    bool snow;
  };
  // The order matters: heavy rain has to switch the snow off again, and None has to clear the rain
  // left by the case before it.
  for (const Case c : {Case{eWeather::SnowHeavy, false, true}, Case{eWeather::RainHeavy, true, false},
                       Case{eWeather::None, false, false}})
  {
    SCOPED_TRACE(ToString(c.weather));
    weather->SetWeatherType(c.weather);
    EXPECT_EQ(rain->activeSelf(), c.rain);
    EXPECT_EQ(snow->activeSelf(), c.snow);
  }
}

TEST_F(RaceServices, RoadProjectsOverTheWholeRoadAndCyclesMaterials)
{
  Platform::GameObject* object = Platform::GameObject::Create("Road");
  object->AddComponent<Platform::SplineComponent>()->SetSpline(
      Platform::Spline::Through({{0, 0, 0}, {0, 0, 100}, {0, 0, 200}}));
  auto* road = object->AddComponent<SingletonRoadSpline>();  // finds the sibling curve
  EXPECT_NEAR(road->GetSplineProjectionPercent({0, 0, 0}), 0.0, 1e-4);
  EXPECT_NEAR(road->GetSplineProjectionPercent({0, 0, 200}), 1.0, 1e-4);
  // The sideways 30 and the height 2 drop out, leaving 50 of 200 along the road, so 0.25.
  EXPECT_NEAR(road->GetSplineProjectionPercent({30, 2, 50}), 0.25, 1e-3);  // beside the road
  // A point behind the start is held at 0 and does not go negative.
  EXPECT_NEAR(road->GetSplineProjectionPercent({0, 0, -50}), 0.0, 1e-4);

  road->m_materials = {RoadMaterialDefinition{"a"}, RoadMaterialDefinition{"b"}, RoadMaterialDefinition{"c"}};
  std::vector<std::string> painted;
  road->m_mainSplineMeshRenderer = [&](const RoadMaterialDefinition& _m) { painted.push_back(_m.Name); };
  // Four sub-levels over three materials: the index 3 wraps round to 0, so "a" is painted again.
  for (int subLevel = 0; subLevel < 4; ++subLevel)
  {
    road->SelectRoadMaterial(subLevel);
  }
  EXPECT_EQ(painted, (std::vector<std::string>{"a", "b", "c", "a"}));
}

TEST_F(RaceServices, InactivityIsRaisedOnceEachWay)
{
  InactivityTracker tracker;
  struct Owner
  {
  } owner;
  std::vector<bool> raised;
  // The local owner gives the delegate an address to be registered under.
  GlobalEvents::OnSignalGamePlayerInactive.Register(SignalDelegate<bool>::FromFunction(
      &owner, "record", [&](const bool& _inactive) { raised.push_back(_inactive); }));
  const auto frames = [&](int _count, bool _pressed)
  {
    for (int i = 0; i < _count; ++i)
    {
      engine.StepFrame(0.1F);
      tracker.Update(_pressed);
    }
  };
  // Nineteen frames of 0.1 s are 1.9 s without a press, still too short to count as inactive. The
  // next 30 bring it to 4.9 s and raise true once, however long the idling goes on. Three pressed
  // frames then raise a single false.
  frames(19, false);
  EXPECT_TRUE(raised.empty());
  frames(30, false);
  frames(3, true);
  EXPECT_EQ(raised, (std::vector<bool>{true, false}));
  tracker.Enabled = false;
  frames(30, false);
  EXPECT_EQ(raised.size(), 2U);
}
}  // namespace
