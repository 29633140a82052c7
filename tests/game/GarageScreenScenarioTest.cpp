// The garage's screen as a player meets it: the game boots with its services, the start
// screen's garage button loads the garage scene, and the garage's buttons are pressed
// where they are on the screen: browsing, buying, selecting by the way each model is
// obtained, keys for coins and for an advert, the key chest opening in the garage, and
// the ways back to the level's start screen.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GlobalEvents.h"
#include "data/DSGameProgress.h"
#include "flow/SingletonFlowManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/CarModelUI.h"
#include "progression/CarModelUISpawner.h"
#include "progression/SingletonInventoryManager.h"
#include "progression/UI_ChestKeys.h"
#include "progression/UI_PopupInventory.h"
#include "race/SingletonGameSettings.h"
#include "race/cars/PlayerCar.h"
#include "race/screens/UI_PopupPlay.h"
#include "services/SingletonServiceAds.h"
#include "support/LogRecorder.h"
#include "support/ScreenScenario.h"

namespace
{
using namespace Morvel;

// Shared steps for the garage's tests, templated on the GoogleTest base so that plain tests
// (::testing::Test) and parameterised ones (TestWithParam) use the same code. The base class
// depends on Base, so calls in here need the Fixture:: prefix, while the tests below call Boot,
// Click and the rest directly.
template <class Base>
class GarageScreenOf : public TestSupport::ScreenScenarioOf<Base>
{
 protected:
  using Fixture = TestSupport::ScreenScenarioOf<Base>;

  // From the level's start screen through its garage button.
  UI_PopupInventory* OpenGarage()
  {
    // The template keyword is required because Fixture depends on Base; without it the < would
    // parse as a comparison.
    UI_PopupPlay* play = Fixture::template UntilShown<UI_PopupPlay>();
    if (play == nullptr)
    {
      // ASSERT macros return void and so can't be used in a function returning a pointer. This
      // records the failure and hands back null, which the tests stop on with ASSERT_NE.
      ADD_FAILURE() << "the start screen did not show";
      return nullptr;
    }
    Fixture::Click(*play, "SelectCar");
    return Fixture::template UntilShown<UI_PopupInventory>();
  }

  // Presses Next until _model is browsed (at most one lap).
  void BrowseTo(const UI_PopupInventory& _screen, eCarModels _model)
  {
    // Checking the model before each press means that a model already browsed takes no press. The
    // cap of 30 lies above the 26 models, so one that never comes up ends in the assertion below
    // instead of an endless loop.
    for (int i = 0; i < 30 && Garage().SelectedCarModel() != _model; ++i)
    {
      Fixture::Click(_screen, "Next");
    }
    // A failing ASSERT returns from this helper alone; the test that called it carries on.
    ASSERT_EQ(Garage().SelectedCarModel(), _model);
  }

  // For use only while the garage is open, since the pointer is dereferenced unchecked and the
  // manager goes away with the scene. Checks on whether the garage is still there use TryGet
  // instead.
  static SingletonInventoryManager& Garage() { return *SingletonInventoryManager::Get(false); }
  static std::string TextOf(const UI_PopupInventory& _screen, const char* _label)
  {
    const auto* text = _screen.Widget<Platform::Text>(_label);
    return text != nullptr ? text->text() : "<none>";
  }
  static void SetCoins(int _coins)
  {
    // Emptying the purse first makes the balance exactly _coins, whatever the player held before.
    Fixture::Progress().SpendCoins(Fixture::Progress().Coins());
    Fixture::Progress().CollectCoins(_coins, "test");
  }

  // Built with the fixture, before the test's body runs, so the "[ERR]" counts at the end of a
  // test take in the boot as well.
  TestSupport::ScopedLogRecorder log;
};
using GarageScreen = GarageScreenOf<::testing::Test>;

// Both exits are taken within one boot, so the second pass also shows that the garage can be
// entered afresh after being left.
TEST_F(GarageScreen, TheStartScreensGarageButtonOpensTheGarageAndBothWaysOutComeBack)
{
  Boot();
  struct Exit
  {
    const char* how;
    // Takes the screen as an argument because each pass opens the garage anew and gets its own
    // pointer.
    std::function<void(const UI_PopupInventory&)> leave;
  };
  const Exit exits[] = {
      {"the BACK button", [this](const UI_PopupInventory& _screen) { Click(_screen, "Exit"); }},
      {"the back key",
       [this](const UI_PopupInventory&)
       {
         SDL_Event event{};
         event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
         // Press and release go into separate frames, so the key is seen going down and is no
         // longer held afterwards. The scancode is set once and only the type changes.
         for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP})
         {
           event.type = type;
           input->QueueEvent(event);
           engine->StepFrame(FRAME);
         }
       }},
  };
  for (const Exit& exit : exits)
  {
    SCOPED_TRACE(exit.how);
    UI_PopupInventory* garage = OpenGarage();
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(SingletonFlowManager::Get(false)->FlowState(), eFlowState::InInventory);
    EXPECT_EQ(Garage().SelectedCarModel(), eCarModels::car_01) << "a visit starts at the player's car";
    EXPECT_EQ(TextOf(*garage, "CarName"), "Car 01");
    EXPECT_EQ(TextOf(*garage, "CarObtained"), "Owned \u00b7 your car");
    EXPECT_EQ(TextOf(*garage, "CarIndex"), "1 / 26");
    EXPECT_EQ(TextOf(*garage, "BuyKeyPrice"), "150");
    EXPECT_EQ(garage->ShownSelectButton(), "SelectOwned");
    exit.leave(*garage);
    // This wait has to come first: it runs the frames in which the scenes change, and the two
    // checks after it hold only once that is done.
    EXPECT_NE(UntilShown<UI_PopupPlay>(), nullptr) << "the level's start screen is back";
    EXPECT_EQ(SingletonFlowManager::Get(false)->FlowState(), eFlowState::InGame);
    EXPECT_EQ(Singleton<SingletonInventoryManager>::TryGet(), nullptr) << "the garage scene is gone";
  }
  EXPECT_EQ(log->Count("[ERR]"), 0);
}

TEST_F(GarageScreen, TheButtonsAndTheArrowKeysBrowseWithWrappingAndTheTextsFollow)
{
  Boot();
  ASSERT_NE(UntilShown<UI_PopupPlay>(), nullptr);
  // Set before the garage opens, because a visit starts at the player's car. As the last of the 26
  // models, it lets a single Next press test the wrap.
  ASSERT_TRUE(Progress().SetCarModel(eCarModels::racecar_8a));  // a VIP car, unlocked at start
  UI_PopupInventory* garage = OpenGarage();
  ASSERT_NE(garage, nullptr);
  struct Step
  {
    const char* how;
    std::function<void()> act;
    const char* name;
    const char* index;
    const char* obtained;
    const char* button;
  };
  // The keyboard's counterpart of Click: one frame with the key down and one with it up, so a
  // later step can press again.
  const auto key = [this](SDL_Scancode _key)
  {
    SDL_Event event{};
    event.key.keysym.scancode = _key;
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP})
    {
      event.type = type;
      input->QueueEvent(event);
      engine->StepFrame(FRAME);
    }
  };
  // The steps build on one another, so their order matters: the index goes 26, 1, 26, 1, 2, 1. The
  // lap further down relies on the last step ending at car_01.
  const Step steps[] = {
      {"the player's car first", [] {}, "Racecar 8A", "26 / 26", "VIP car \u00b7 owned \u00b7 your car", "SelectOwned"},
      {"Next wraps to the first", [&] { Click(*garage, "Next"); }, "Car 01", "1 / 26", "Owned", "SelectOwned"},
      {"Prev wraps to the last", [&] { Click(*garage, "Prev"); }, "Racecar 8A", "26 / 26",
       "VIP car \u00b7 owned \u00b7 your car", "SelectOwned"},
      {"the right arrow key", [&] { key(SDL_SCANCODE_RIGHT); }, "Car 01", "1 / 26", "Owned", "SelectOwned"},
      {"a chest model", [&] { Click(*garage, "Next"); }, "Car 02", "2 / 26", "Comes from the key chest",
       "SelectInChest"},
      {"the left arrow key back", [&] { key(SDL_SCANCODE_LEFT); }, "Car 01", "1 / 26", "Owned", "SelectOwned"},
  };
  for (const Step& step : steps)
  {
    SCOPED_TRACE(step.how);
    step.act();
    EXPECT_EQ(TextOf(*garage, "CarName"), step.name);
    EXPECT_EQ(TextOf(*garage, "CarIndex"), step.index);
    EXPECT_EQ(TextOf(*garage, "CarObtained"), step.obtained);
    EXPECT_EQ(garage->ShownSelectButton(), step.button);
  }
  // Every model, one press at a time, and the stand always shows the browsed one.
  for (int i = 0; i < 26; ++i)
  {
    // Comparing with the model before the press catches a press that does nothing right where it
    // happens, not just at the end of the lap.
    const eCarModels before = Garage().SelectedCarModel();
    Click(*garage, "Next");
    EXPECT_NE(Garage().SelectedCarModel(), before);
    ASSERT_NE(Garage().ShownCar(), nullptr);
  }
  EXPECT_EQ(Garage().SelectedCarModel(), eCarModels::car_01) << "26 presses make a whole lap";
  // The browsed model belongs to the garage's manager and the chosen one to the player's progress;
  // a whole lap must leave the latter alone.
  EXPECT_EQ(Progress().SelectedCarModel(), eCarModels::racecar_8a) << "browsing selects nothing";
  EXPECT_EQ(log->Count("[ERR]"), 0);
}

// The corners of every mesh of the car on the stand, in window pixels from the bottom-left.
std::vector<Platform::Vector3> CarCornersOnScreen(const Platform::Transform& _node, const Platform::Camera& _camera)
{
  // Gathers this node's eight box corners, if it is active and has a mesh, then appends those of
  // its children by recursion, so a car built of many parts is covered down to its last node.
  std::vector<Platform::Vector3> corners;
  const auto* renderer = _node.gameObject().GetComponent<Platform::MeshRenderer>();
  if (_node.gameObject().activeInHierarchy() && renderer != nullptr && renderer->mesh())
  {
    const Platform::Bounds& local = renderer->mesh()->bounds();
    for (int corner = 0; corner < 8; ++corner)
    {
      // The three bits of corner pick the maximum or minimum on x, y and z: corner 5 is binary
      // 101, giving max.x, min.y, max.z.
      const Platform::Vector3 point((corner & 1) != 0 ? local.max.x : local.min.x,
                                    (corner & 2) != 0 ? local.max.y : local.min.y,
                                    (corner & 4) != 0 ? local.max.z : local.min.z);
      // The fourth component of 1 makes the matrix apply its translation too. Each corner is
      // transformed on its own, so the box turns with the car instead of growing into a larger
      // upright one.
      corners.push_back(
          _camera.WorldToScreenPoint(Platform::Vector3(_node.localToWorldMatrix() * Platform::Vector4(point, 1.0F))));
    }
  }
  for (const Platform::Transform* child : _node.children())
  {
    const std::vector<Platform::Vector3> more = CarCornersOnScreen(*child, _camera);
    corners.insert(corners.end(), more.begin(), more.end());
  }
  return corners;
}

// Every car, in a tall and in a wide window, turning on its stand: the whole car is on the
// screen and no piece of the garage's screen covers any of it.
TEST_F(GarageScreen, EveryCarShowsWholeBetweenTheCaptionAndTheButtonsInTallAndWideWindows)
{
  Boot();
  UI_PopupInventory* garage = OpenGarage();
  ASSERT_NE(garage, nullptr);
  // Widgets that may not overlap the car. Those hidden at the moment are let through by the check
  // on activeInHierarchy below.
  const char* covering[] = {"TopBar", "CarInfo", "SelectButtons", "Prev", "Next", "ChestKeys", "PurchaseKeys"};
  for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1920, 1080}})
  {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Platform::Screen::SetSize(width, height);
    // Lets some frames run at the new window size before anything is measured.
    Seconds(0.1F);
    // The counter only counts; the model under test is whichever one is browsed. 26 presses of
    // Next make a lap, so the second window starts from the same car as the first.
    for (int model = 0; model < 26; ++model)
    {
      SCOPED_TRACE(CarModelName(Garage().SelectedCarModel()));
      // Both start at the opposite edge, so the first point measured replaces them.
      float lowest = static_cast<float>(height);
      float highest = 0.0F;
      for (int moment = 0; moment < 3; ++moment)  // a third of a turn apart
      {
        Seconds(5.0F);
        const Platform::Camera* camera = Platform::Camera::main();
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(Garage().ShownCar(), nullptr);
        for (const Platform::Vector3& point : CarCornersOnScreen(Garage().ShownCar()->transform(), *camera))
        {
          // A point behind the camera can still project to x and y within the window, so its depth
          // is checked first.
          ASSERT_GT(point.z, 0.0F);
          ASSERT_TRUE(point.x >= 0.0F && point.x <= static_cast<float>(width) && point.y >= 0.0F &&
                      point.y <= static_cast<float>(height))
              << "off the screen at " << point.x << ", " << point.y;
          for (const char* widget : covering)
          {
            const auto* rect = garage->Widget<Platform::RectTransform>(widget);
            ASSERT_NE(rect, nullptr);
            const auto box = rect->GetWorldCorners();
            // Corners 0 and 2 serve as the lower-left and upper-right of an upright box. The
            // comparisons are strict, so a point exactly on the edge does not count as covered.
            const bool inside = point.x > box[0].x && point.x < box[2].x && point.y > box[0].y && point.y < box[2].y;
            ASSERT_FALSE(inside && rect->gameObject().activeInHierarchy())
                << widget << " covers the car at " << point.x << ", " << point.y;
          }
          lowest = std::min(lowest, point.y);
          highest = std::max(highest, point.y);
        }
      }
      // The height spans all three moments. The limit is 144 pixels in the 960-high window and 162
      // in the 1080-high one.
      EXPECT_GT(highest - lowest, 0.15F * static_cast<float>(height)) << "the car is not lost in the distance";
      Click(*garage, "Next");
    }
  }
  EXPECT_EQ(log->Count("[ERR]"), 0);
}

// One way of obtaining a model: what the garage shows for it with a given purse, and what pressing
// its select button changes.
struct SelectCase
{
  // Also the suffix of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  eCarModels model;
  int coins;
  const char* button;  // the select button the model gets
  const char* obtained;
  // After that button is pressed:
  bool unlocked;
  int coinsAfter;
  // The player's car after the press. Buying leaves it at car_01; only the owned button changes
  // it.
  eCarModels selected;
  const char* buttonAfter;  // empty: the level loaded
};

class GarageSelectScreen : public GarageScreenOf<::testing::TestWithParam<SelectCase>>
{
};

// Browses to the model, checks its button, presses it and compares the progress. After that either
// the level loads, or the garage stays open and a freshly bought car gets a second press to select
// it.
TEST_P(GarageSelectScreen, TheSelectButtonFollowsHowTheModelIsObtained)
{
  const SelectCase& c = GetParam();
  Boot([&c] { SetCoins(c.coins); });
  UI_PopupInventory* garage = OpenGarage();
  ASSERT_NE(garage, nullptr);
  BrowseTo(*garage, c.model);
  EXPECT_EQ(garage->ShownSelectButton(), c.button);
  EXPECT_EQ(TextOf(*garage, "CarObtained"), c.obtained);
  // Only models sold for coins have a price to check. Comparing through std::string compares the
  // text, not the pointers.
  if (std::string(c.button) == "SelectBuy")
  {
    EXPECT_EQ(TextOf(*garage, "SelectBuyPrice"), "400");
  }
  Click(*garage, c.button);
  EXPECT_EQ(Progress().HasUnlockedCarModel(c.model), c.unlocked);
  EXPECT_EQ(Progress().Coins(), c.coinsAfter);
  EXPECT_EQ(Progress().SelectedCarModel(), c.selected);
  if (std::string(c.buttonAfter).empty())
  {
    EXPECT_NE(UntilShown<UI_PopupPlay>(), nullptr) << "selecting loads the level";
    return;
  }
  // Gives a level load that should not happen time to show itself before the garage is checked.
  Seconds(0.5F);
  ASSERT_NE(Singleton<SingletonInventoryManager>::TryGet(), nullptr) << "still in the garage";
  EXPECT_EQ(garage->ShownSelectButton(), c.buttonAfter);
  // Only the bought car gets here: its button has turned to SelectOwned while the player's car is
  // still car_01. The other rows that stay in the garage keep SelectBuy or SelectInChest.
  if (std::string(c.buttonAfter) == "SelectOwned" && c.selected != c.model)
  {
    EXPECT_EQ(TextOf(*garage, "CarObtained"), "Owned");
    Click(*garage, "SelectOwned");
    EXPECT_EQ(Progress().SelectedCarModel(), c.model) << "the bought car is selected with the owned button";
    EXPECT_NE(UntilShown<UI_PopupPlay>(), nullptr) << "and the level loads";
  }
}

// The coin rows sit on both sides of the price of 400: 450 leaves 50, while 399 is one short and
// stays untouched. The chest row shows that even 5000 coins don't buy such a model, and the VIP
// row that an owned one needs none.
INSTANTIATE_TEST_SUITE_P(Models, GarageSelectScreen,
                         ::testing::Values(SelectCase{"CoinModelWithEnoughCoins", eCarModels::car_05, 450, "SelectBuy",
                                                      "400 coins", true, 50, eCarModels::car_01, "SelectOwned"},
                                           SelectCase{"CoinModelWithTooFewCoins", eCarModels::car_05, 399, "SelectBuy",
                                                      "400 coins", false, 399, eCarModels::car_01, "SelectBuy"},
                                           SelectCase{"ChestModelOnlyRefreshes", eCarModels::car_02, 5000,
                                                      "SelectInChest", "Comes from the key chest", false, 5000,
                                                      eCarModels::car_01, "SelectInChest"},
                                           SelectCase{"VIPModelIsOwned", eCarModels::car_14, 0, "SelectOwned",
                                                      "VIP car \u00b7 owned", true, 0, eCarModels::car_14, ""}),
                         [](const ::testing::TestParamInfo<SelectCase>& _info) { return _info.param.name; });

struct KeyCase
{
  const char* name;
  int coins;
  // Whether the purchase goes through, which as the third key also opens the chest.
  bool opens;
};

class GarageKeyScreen : public GarageScreenOf<::testing::TestWithParam<KeyCase>>
{
};

// A new player holds two keys: a bought third one opens the chest in the garage.
TEST_P(GarageKeyScreen, AKeyBoughtForCoinsAtTwoKeysOpensTheChestWhoseButtonTakesTheCar)
{
  const KeyCase& c = GetParam();
  Boot([&c] { SetCoins(c.coins); });
  UI_PopupInventory* garage = OpenGarage();
  ASSERT_NE(garage, nullptr);
  ASSERT_EQ(Progress().Keys(), 2);
  // Filled by the handler below, which is registered before the purchase, so a chest that opened
  // twice would leave two entries.
  std::vector<eCarModels> revealed;
  GlobalEvents::OnSignalChestCarRevealed.Register(SignalDelegate<eCarModels>::FromFunction(
      "test.revealed", [&](const eCarModels& _model) { revealed.push_back(_model); }));
  Seconds(1.0F);  // the chest shows its two keys
  Click(*garage, "BuyKey");
  // Leaves time for the chest to open. In the failing case the same wait shows that nothing
  // happens late.
  Seconds(3.0F);
  if (!c.opens)
  {
    // One coin short, the press must change nothing: no key, no coins taken, no car revealed.
    EXPECT_EQ(Progress().Keys(), 2);
    EXPECT_EQ(Progress().Coins(), c.coins);
    EXPECT_TRUE(revealed.empty());
    return;
  }
  EXPECT_EQ(Progress().Coins(), c.coins - 150);
  EXPECT_EQ(Progress().Keys(), 0) << "opening the chest uses the keys up";
  ASSERT_EQ(revealed.size(), 1U);
  // The test doesn't fix which car is won, so it takes the model from the signal and holds the
  // progress, the preview and the final selection against it.
  const eCarModels won = revealed.front();
  EXPECT_TRUE(Progress().HasUnlockedCarModel(won));
  const UI_ChestKeys* chest = garage->Widget<UI_ChestKeys>("ChestKeys");
  ASSERT_NE(chest, nullptr);
  EXPECT_TRUE(chest->CanSelectRevealedCarModel());
  const auto* spawner = garage->Widget<CarModelUISpawner>("ChestCar");
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(spawner->ShownModel(), won);
  // Counts the children that carry a car preview: 0 would mean that no car is shown, 2 that an
  // earlier one was left behind.
  int previews = 0;
  for (const Platform::Transform* child : spawner->transform().children())
  {
    previews += child->gameObject().GetComponent<CarModelUI>() != nullptr ? 1 : 0;
  }
  EXPECT_EQ(previews, 1) << "the won car turns in the chest";
  EXPECT_FALSE(TextOf(*garage, "ChestCarName").empty());
  EXPECT_FALSE(Active(*garage, "PurchaseKeys")) << "no more keys until the won car is taken";
  EXPECT_TRUE(Active(*garage, "TakeChestCar"));
  Click(*garage, "ChestKeys");
  EXPECT_EQ(Progress().SelectedCarModel(), won) << "the chest's button takes the car";
  EXPECT_NE(UntilShown<UI_PopupPlay>(), nullptr) << "and the level loads";
}

// The price of a key is 150, so one row can just afford it, ending with 0 coins, and the other
// just can't.
INSTANTIATE_TEST_SUITE_P(Coins, GarageKeyScreen,
                         ::testing::Values(KeyCase{"EnoughCoins", 150, true}, KeyCase{"OneCoinTooFew", 149, false}),
                         [](const ::testing::TestParamInfo<KeyCase>& _info) { return _info.param.name; });

TEST_F(GarageScreen, ARewardedAdvertWatchedToItsEndGivesTheThirdKey)
{
  Boot({}, 1.0F);
  UI_PopupInventory* garage = OpenGarage();
  ASSERT_NE(garage, nullptr);
  // Steps frame by frame until the button appears, for at most 300 frames; the assertion after the
  // loop tells the two endings apart.
  for (int i = 0; i < 300 && !Active(*garage, "AdsKey"); ++i)
  {
    engine->StepFrame(FRAME);
  }
  ASSERT_TRUE(Active(*garage, "AdsKey")) << "the button shows once an advert is ready";
  ASSERT_EQ(Progress().Keys(), 2);
  // The car won isn't known beforehand, so the test compares the number of unlocked models:
  // exactly one more afterwards.
  const size_t unlockedBefore = Progress().UnlockedCarModels().size();
  Click(*garage, "AdsKey");
  // Has to cover both the advert playing to its end and the chest opening after it.
  Seconds(4.0F);
  EXPECT_EQ(Progress().Keys(), 0) << "the third key opened the chest";
  EXPECT_EQ(Progress().UnlockedCarModels().size(), unlockedBefore + 1);
}

TEST_F(GarageScreen, WithEveryChestModelUnlockedTheKeySectionAndTheChestAreHidden)
{
  Boot(
      []
      {
        // Walks the game's own table of models, so a chest model added there is unlocked here too
        // and the test keeps its meaning.
        for (const auto& [model, info] : SingletonGameSettings::CAR_MODELINFO)
        {
          // A model may have no unlock info. The null test comes first, so such a model counts as
          // not from the chest and is never dereferenced.
          const bool chest = info.CarModelInfoUnlock != nullptr &&
                             info.CarModelInfoUnlock->CarModelUnlockType == eCarModelUnlockType::Chest;
          if (chest && !Progress().HasUnlockedCarModel(model))
          {
            Progress().UnlockCarModel_Chest(model);
          }
        }
      });
  UI_PopupInventory* garage = OpenGarage();
  ASSERT_NE(garage, nullptr);
  EXPECT_FALSE(Active(*garage, "PurchaseKeys"));
  EXPECT_FALSE(Active(*garage, "ChestKeys"));
  // The same model shows SelectInChest while it is locked, so the owned button here comes from the
  // unlocking above.
  BrowseTo(*garage, eCarModels::car_02);
  EXPECT_EQ(garage->ShownSelectButton(), "SelectOwned") << "a chest model won earlier is owned";
}
}  // namespace
