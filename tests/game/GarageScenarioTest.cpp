// The garage as a player meets it: the game boots, the garage scene is loaded over it, the
// selected car stands on the turning stand, and browsing (buttons, arrow keys, swipes)
// walks the allowed models with wrapping. Buying, selecting and the catalogue that
// allows no model at all are played through the garage's manager.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SingletonConsoleLogger.h"
#include "data/DSGameProgress.h"
#include "data/MemoryFileSystem.h"
#include "data/PlayerSave.h"
#include "game/scenes/SceneTable.h"
#include "platform/render/Camera.h"
#include "platform/runtime/InputSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Screen.h"
#include "progression/GarageBrowseInput.h"
#include "progression/SingletonInventoryManager.h"
#include "race/SingletonGameSettings.h"
#include "race/SpawnPoint.h"
#include "race/cars/CarModel.h"
#include "race/cars/PlayerCar.h"
#include "support/LogRecorder.h"
#include "support/ScopedStaticState.h"

namespace
{
using namespace Morvel;
// Plays the garage headless, in frames of a sixtieth of a second, with the save held in memory.
// The fixture boots the game and OpenGarage then loads the garage scene; the tests act on its
// manager directly or through queued SDL events, and step a few frames before looking at the
// stand. Two choices are kept apart throughout: the model being browsed, held by the manager, and
// the model selected in the player's progress, which browsing must leave alone and SelectCurrent
// may change. Coins and unlocks are set before the scene is opened.
constexpr float FRAME = 1.0F / 60.0F;

// The base is a parameter so that plain tests and value-parameterised ones share the same boot and
// helpers.
template <class Base>
class GarageScenarioOf : public Base
{
 protected:
  GarageScenarioOf()
  {
    // A tall window, wide enough for the pixel positions the swipes use. The size is static state,
    // so the destructor restores the default.
    Platform::Screen::SetSize(540, 960);
    // The engine owns the input system; this pointer is valid only until the engine is reset.
    input = &engine->AddSystem(std::make_unique<Platform::InputSystem>());
    SceneTable::RegisterAll(engine->Scenes(), {.SaveFileSystem = &files});
    engine->Scenes().LoadScene("Bootstrap");
    engine->StepFrame(FRAME);
    SingletonConsoleLogger::Get(false)->SetEnabled(false);
    // Thirty frames for the boot to settle before a test touches the progress or loads the garage.
    Seconds(0.5F);
  }
  ~GarageScenarioOf() override
  {
    engine->Quit();
    engine.reset();
    Platform::Screen::SetSize(Platform::Screen::DEFAULT_WIDTH, Platform::Screen::DEFAULT_HEIGHT);
  }

  // Adding a half before the cast rounds to the nearest frame: 0.05 s is 3 frames, and a quotient
  // just under 6 for 0.1 s still gives 6.
  void Seconds(float _seconds) { engine->StepFrames(static_cast<int>(_seconds / FRAME + 0.5F), FRAME); }

  // The garage scene in place of the level, with the player's selected car set first.
  SingletonInventoryManager& OpenGarage(eCarModels _selected)
  {
    // Set before the load, so that the garage opens on this model.
    Progress().SetCarModel(_selected);
    engine->Scenes().LoadScene("Inventory");
    Seconds(0.1F);
    SingletonInventoryManager* garage = SingletonInventoryManager::Get(false);
    if (garage == nullptr)
    {
      // A gtest ASSERT cannot be used in a function that returns a value; the exception fails the
      // test instead of dereferencing null.
      throw std::runtime_error("the garage did not load");
    }
    return *garage;
  }

  static DSGameProgress& Progress() { return *Singleton<PlayerSave>::TryGet()->Get<DSGameProgress>(); }

  // The model of the car standing on the garage's stand, or NONE.
  static std::string CarOnStand(const SingletonInventoryManager& _garage)
  {
    const PlayerCar* car = _garage.ShownCar();
    if (car == nullptr || !car->gameObject().activeInHierarchy())
    {
      return "none";
    }
    // The car must hang directly under the spawn point; standing at the same place under another
    // parent does not count.
    const bool onStand = car->transform().parent() == &_garage.m_playerSpawnPoint->transform();
    const CarModel* model = car->GetCarModel();
    if (!onStand || model == nullptr)
    {
      return "off the stand";
    }
    // This is the instance's name, so it carries the \"(Clone)\" suffix that the expected names
    // add.
    return model->gameObject().GetName();
  }

  // Down and up fall in separate frames, so the game sees the key held for a frame before it is
  // released.
  void Press(SDL_Scancode _key)
  {
    SDL_Event event{};
    event.key.keysym.scancode = _key;
    event.type = SDL_KEYDOWN;
    input->QueueEvent(event);
    engine->StepFrame(FRAME);
    event.type = SDL_KEYUP;
    input->QueueEvent(event);
    engine->StepFrame(FRAME);
  }

  // Press, one move and release take a frame each. Only the distance and direction vary: 450 to 80
  // is 370 pixels to the left, over two thirds of the window's width of 540, while 200 to 240 is
  // just 40.
  void Swipe(int _fromX, int _toX)
  {
    SDL_Event event{};
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = _fromX;
    event.button.y = 480;
    event.type = SDL_MOUSEBUTTONDOWN;
    input->QueueEvent(event);
    engine->StepFrame(FRAME);
    event.type = SDL_MOUSEMOTION;
    event.motion.x = _toX;
    event.motion.y = 480;
    event.motion.state = SDL_BUTTON_LMASK;
    input->QueueEvent(event);
    engine->StepFrame(FRAME);
    // SDL_Event is a union, and the motion fields have overwritten those of the button; clearing
    // it leaves nothing of the move in the release.
    event = SDL_Event{};
    event.type = SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = _toX;
    event.button.y = 480;
    input->QueueEvent(event);
    engine->StepFrame(FRAME);
  }

  TestSupport::ScopedStaticState<> state;
  TestSupport::ScopedLogRecorder log;
  MemoryFileSystem files;
  // Declared after the file system whose address the scene table receives, so the engine is
  // destroyed before it even without the explicit reset.
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
  Platform::InputSystem* input = nullptr;
};
using GarageScenario = GarageScenarioOf<::testing::Test>;

TEST_F(GarageScenario, TheSelectedCarStandsOnTheTurningStand)
{
  // car_05 has to be paid for: 400 of these 1000 coins unlock it, and only then is it made the
  // selected car.
  Progress().CollectCoins(1000, "test");
  ASSERT_TRUE(Progress().UnlockCarModel_Buy(eCarModels::car_05, 400));
  SingletonInventoryManager& garage = OpenGarage(eCarModels::car_05);
  EXPECT_EQ(garage.SelectedCarModel(), eCarModels::car_05);
  const PlayerCar* car = garage.ShownCar();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->transform().parent(), &garage.m_playerSpawnPoint->transform());
  EXPECT_LT(glm::length(car->transform().localPosition()), 1e-4F) << "it stands exactly on the spawn point";
  const Platform::Quaternion before = car->transform().rotation();
  Seconds(1.0F);
  // The dot product of two unit quaternions is the cosine of half the angle between them, so
  // 0.9999 stands for a turn of about 1.6 degrees. The absolute value is taken because a
  // quaternion and its negative are the same rotation.
  EXPECT_LT(std::abs(glm::dot(before, car->transform().rotation())), 0.9999F) << "the stand turns the car";
  EXPECT_FALSE(car->IsRacing()) << "a car in the garage does not drive";
  EXPECT_EQ(log->Count("[ERR]"), 0);
}

// The garage camera keeps the whole stand, the car on it, in view in a tall window and
// in a wide one.
TEST_F(GarageScenario, TheStandStaysInViewInPortraitAndLandscapeWindows)
{
  SingletonInventoryManager& garage = OpenGarage(eCarModels::monstertruck_12a);
  const Platform::Vector3 centre = garage.m_playerSpawnPoint->transform().position();
  struct Window
  {
    int width;
    int height;
  };
  for (const Window window : {Window{540, 960}, Window{1920, 1080}, Window{1080, 1080}})
  {
    SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
    Platform::Screen::SetSize(window.width, window.height);
    // Three frames for the camera to follow the new window size.
    Seconds(0.05F);
    const Platform::Camera* camera = Platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The smallest distance of any tested point to a screen edge, in viewport units from 0 to 1;
    // it turns negative as soon as one point is off the screen.
    float nearestEdge = 1.0F;
    for (int i = 0; i < 16; ++i)
    {
      const float angle = static_cast<float>(i) * glm::two_pi<float>() / 16.0F;
      // The rim of the stand and the roof height of a tall car above it.
      for (const float height : {0.0F, 1.8F})
      {
        const Platform::Vector3 rim =
            centre + Platform::Vector3(std::cos(angle) * 2.4F, height, std::sin(angle) * 2.4F);
        const Platform::Vector3 point = camera->WorldToViewportPoint(rim);
        // A point behind the camera could still project to coordinates inside the view, so the
        // depth is checked as well.
        EXPECT_GT(point.z, 0.0F);
        nearestEdge = std::min({nearestEdge, point.x, 1.0F - point.x, point.y, 1.0F - point.y});
      }
    }
    EXPECT_GT(nearestEdge, 0.0F) << "every rim point is on the screen";
    // A margin of 0.35 on every side would squeeze all the points into the middle 0.3 of the view.
    EXPECT_LT(nearestEdge, 0.35F) << "and the stand is not lost in the middle";
  }
}

// Browsing by the manager, the arrow keys and a swipe; a disallowed model is skipped and
// both ends wrap.
TEST_F(GarageScenario, BrowsingSkipsModelsNotAllowedAndWrapsAtBothEnds)
{
  // Disallowed before the garage opens, leaving a gap between car_04 and car_06 that both
  // directions must step over.
  SingletonGameSettings::CAR_MODELINFO[eCarModels::car_05].Allowed = false;
  SingletonInventoryManager& garage = OpenGarage(eCarModels::car_01);
  std::vector<eCarModels> browsed;
  garage.OnSignalBrowsed.Register(SignalDelegate<eCarModels>::FromFunction(
      "test", [&browsed](const eCarModels& _model) { browsed.push_back(_model); }));

  struct Step
  {
    const char* how;
    std::function<void()> act;
    eCarModels expected;
  };
  // The steps form one chain: each starts from the model the previous one left, so inserting or
  // reordering a step changes the expectations after it.
  const std::vector<Step> steps = {
      {"Prev from car_01 wraps to the last model", [&] { garage.Prev(); }, eCarModels::racecar_8a},
      {"Next from racecar_8a wraps to the first", [&] { garage.Next(); }, eCarModels::car_01},
      {"the right arrow key", [&] { Press(SDL_SCANCODE_RIGHT); }, eCarModels::car_02},
      {"Next", [&] { garage.Next(); }, eCarModels::car_03},
      {"a swipe to the left brings the next", [&] { Swipe(450, 80); }, eCarModels::car_04},
      {"car_05 is not allowed: Next from car_04 shows car_06", [&] { garage.Next(); }, eCarModels::car_06},
      {"and Prev from car_06 shows car_04", [&] { garage.Prev(); }, eCarModels::car_04},
      {"the left arrow key", [&] { Press(SDL_SCANCODE_LEFT); }, eCarModels::car_03},
      {"a swipe to the right brings the previous", [&] { Swipe(80, 450); }, eCarModels::car_02},
      {"a short drag is no swipe", [&] { Swipe(200, 240); }, eCarModels::car_02},
  };
  for (const Step& step : steps)
  {
    SCOPED_TRACE(step.how);
    step.act();
    Seconds(0.05F);
    EXPECT_EQ(garage.SelectedCarModel(), step.expected);
    EXPECT_EQ(CarOnStand(garage), CarModelName(step.expected) + "(Clone)");
  }
  // Ten steps give nine signals, since the short drag moves nothing.
  EXPECT_EQ(browsed.size(), steps.size() - 1) << "each move is raised once";
  EXPECT_EQ(Progress().SelectedCarModel(), eCarModels::car_01) << "browsing selects nothing";
  EXPECT_EQ(log->Count("[ERR]"), 0);
}

TEST_F(GarageScenario, ACatalogueThatAllowsNoModelKeepsTheBrowsedCarAndSaysSoOnce)
{
  // Opened while the catalogue is still intact, so there is a browsed car to keep when every model
  // is disallowed afterwards.
  SingletonInventoryManager& garage = OpenGarage(eCarModels::car_03);
  for (auto& [model, info] : SingletonGameSettings::CAR_MODELINFO)
  {
    info.Allowed = false;
  }
  // Six fruitless moves in both directions must leave a single log line between them.
  for (int i = 0; i < 3; ++i)
  {
    garage.Next();
    garage.Prev();
  }
  Seconds(0.05F);
  EXPECT_EQ(garage.SelectedCarModel(), eCarModels::car_03);
  EXPECT_EQ(CarOnStand(garage), "car_03(Clone)");
  EXPECT_EQ(log->Count("is allowed: the garage stays on [car_03]"), 1);
}
}  // namespace

namespace
{
struct SelectCase
{
  const char* what;
  eCarModels model;
  int coins;
  bool vipUnlocked;
  // True does not mean that the model was obtained: the locked chest model expects true with
  // nothing changed.
  bool expectedResult;
  bool expectedUnlocked;
  int expectedCoins;
  eCarModels expectedSelected;
};

class GarageSelect : public GarageScenarioOf<::testing::TestWithParam<SelectCase>>
{
};

// What the garage's select action does for each way a model is obtained.
TEST_P(GarageSelect, SelectingTheBrowsedModelFollowsHowItIsObtained)
{
  const SelectCase& c = GetParam();
  // Emptied first, so that the total is exactly the case's coins whatever the player starts with.
  Progress().SpendCoins(Progress().Coins());
  Progress().CollectCoins(c.coins, "test");
  if (c.vipUnlocked)
  {
    Progress().UnlockAllVIPCarModels();
  }
  SingletonInventoryManager& garage = OpenGarage(eCarModels::car_01);
  // Ends only if the case's model is allowed in the catalogue, as Next passes over the others. For
  // car_01 it does not run at all.
  while (garage.SelectedCarModel() != c.model)
  {
    garage.Next();
  }
  EXPECT_EQ(garage.SelectCurrent(), c.expectedResult);
  EXPECT_EQ(Progress().HasUnlockedCarModel(c.model), c.expectedUnlocked);
  EXPECT_EQ(Progress().Coins(), c.expectedCoins);
  EXPECT_EQ(Progress().SelectedCarModel(), c.expectedSelected);
  // Applies to a model that was just bought: the first call paid for it and left car_01 selected,
  // so a second call is needed to select it.
  if (c.expectedUnlocked && c.expectedSelected != c.model)
  {
    EXPECT_TRUE(garage.SelectCurrent());
    EXPECT_EQ(Progress().SelectedCarModel(), c.model) << "once bought, the same action selects it";
  }
}

// The price of 400 is tested from both sides: 450 coins buy the car and leave 50, while 399 buy
// nothing and stay 399. The tests are named by index because gtest names allow only letters,
// digits and underscores, which the descriptions do not keep to.
INSTANTIATE_TEST_SUITE_P(
    Models, GarageSelect,
    ::testing::Values(SelectCase{"a coin model with enough coins is bought, not selected", eCarModels::car_05, 450,
                                 false, true, true, 50, eCarModels::car_01},
                      SelectCase{"a coin model with one coin too few stays locked", eCarModels::car_05, 399, false,
                                 false, false, 399, eCarModels::car_01},
                      SelectCase{"a locked chest model changes nothing", eCarModels::car_02, 5000, false, true, false,
                                 5000, eCarModels::car_01},
                      SelectCase{"a VIP model the player holds is selected", eCarModels::car_14, 0, true, true, true, 0,
                                 eCarModels::car_14},
                      SelectCase{"a VIP model not unlocked cannot be had", eCarModels::car_14, 5000, false, false,
                                 false, 5000, eCarModels::car_01},
                      SelectCase{"an owned model is selected", eCarModels::car_01, 10, false, true, true, 10,
                                 eCarModels::car_01}),
    [](const ::testing::TestParamInfo<SelectCase>& _info) { return "Case" + std::to_string(_info.index); });
}  // namespace
