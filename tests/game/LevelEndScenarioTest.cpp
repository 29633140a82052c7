// Whole races played through the screens, headless: Play is clicked, the race autopilot
// drives the player's car (or nobody does, and the player loses), and the level-end
// screen is met as a player meets it: the rating prompt and its reward, the coin chest
// that pays when its opening ends, the place shown, Continue to the next level. The live
// leaderboard is watched during a race with one computer car.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/GlobalEvents.h"
#include "core/PoolableComponent.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/UI_Coins.h"
#include "progression/UI_PopupProgress.h"
#include "race/Player.h"
#include "race/SingletonGameManager.h"
#include "race/SingletonGameSettings.h"
#include "race/cars/PlayerCar.h"
#include "race/drivers/CarInput3D_Autopilot.h"
#include "race/screens/UI_PopupGameplay.h"
#include "race/screens/UI_PopupPlay.h"
#include "support/LogRecorder.h"
#include "support/ScreenScenario.h"

namespace
{
using namespace Morvel;

// Game seconds a race may take from Play to the level-end screen.
constexpr float RACE_SECONDS = 90.0F;
// The seed of every race here: one the autopilot wins on the first level.
constexpr uint32_t RACE_SEED = 42;

template <class Base = ::testing::Test>
class RaceThroughScreensOf : public TestSupport::ScreenScenarioOf<Base>
{
 protected:
  using Fixture = TestSupport::ScreenScenarioOf<Base>;

  ~RaceThroughScreensOf() override { GlobalEvents::OnSignalGamePlayerSpawned.Unregister(DriverListener()); }

  static SingletonGameSettings& Settings() { return *Singleton<SingletonGameSettings>::Get(false); }
  static SingletonGameManager& Race() { return *SingletonGameManager::Get(false); }

  // Clicks Play on the start screen; with _drive the race autopilot takes the player's car.
  void StartRace(bool _drive)
  {
    UI_PopupPlay* play = this->template UntilShown<UI_PopupPlay>();
    ASSERT_NE(play, nullptr);
    Platform::Random::InitState(RACE_SEED);  // the same race whatever ran before
    if (_drive)
    {
      // The player's car stands at the start from the level's load; a respawn gets a driver too.
      if (Player* player = Race().GetPlayer())
      {
        Drive(player);
      }
      GlobalEvents::OnSignalGamePlayerSpawned.Register(DriverListener());
    }
    this->Click(*play, "Play");
  }
  // Frames until the race is on (at most the start's seconds); whether it is.
  bool UntilPlaying()
  {
    for (int frame = 0; frame < 60 * 15 && Race().GameState() != eGameState::Playing; ++frame)
    {
      this->engine->StepFrame(Fixture::FRAME);
    }
    return Race().GameState() == eGameState::Playing;
  }
  // Three computer cars reach the cannon in turn and each sits on it for seconds: all
  // three outscore a player who never left the start.
  void ThreeRivalsTakeTheCannon()
  {
    ASSERT_TRUE(UntilPlaying());
    ASSERT_GE(Race().Enemies().size(), 3U);
    for (size_t rival = 0; rival < 3; ++rival)
    {
      Race().PlayerReachedGoal(Race().Enemies()[rival].get());
      this->Seconds(4.0F);
    }
  }
  static const Platform::Transform* FindDeep(const Platform::Transform& _root, std::string_view _name)
  {
    if (_root.gameObject().GetName() == _name)
    {
      return &_root;
    }
    for (const Platform::Transform* child : _root.children())
    {
      if (const Platform::Transform* found = FindDeep(*child, _name))
      {
        return found;
      }
    }
    return nullptr;
  }
  // The store-review question may come up over the level-end screen after a first place:
  // "Not now".
  void AnswerTheReviewQuestion()
  {
    const Platform::GameObject* review = this->engine->FindGameObject("Review Question");
    const Platform::Transform* later = review != nullptr ? FindDeep(review->transform(), "Later") : nullptr;
    if (later == nullptr)
    {
      return;
    }
    const auto* rect = later->gameObject().template GetComponent<Platform::RectTransform>();
    ASSERT_NE(rect, nullptr);
    this->ClickAt(*rect);
  }
  // Plays on until the level-end screen is up; none when it never came.
  UI_PopupProgress* UntilLevelEnd() { return this->template UntilShown<UI_PopupProgress>(RACE_SECONDS); }

  static void Drive(Player* const& _player)
  {
    PlayerCar* car = _player != nullptr ? _player->GetPlayerCar() : nullptr;
    if (car == nullptr || !_player->IsUserControlled || car->GetComponent<CarInput3D_Autopilot>() != nullptr)
    {
      return;
    }
    auto* pilot = car->gameObject().AddComponent<CarInput3D_Autopilot>();
    pilot->SetCar(car);
    car->SetCarInput3D(pilot);
  }
  SignalDelegate<Player*> DriverListener() { return SignalDelegate<Player*>::FromFunction(this, "test.driver", Drive); }
  std::string Text(const Popup& _popup, const char* _widget) const
  {
    const auto* text = _popup.Widget<Platform::Text>(_widget);
    return text != nullptr ? text->text() : "<missing>";
  }

  TestSupport::ScopedLogRecorder log;
};

using RaceThroughScreens = RaceThroughScreensOf<>;

TEST_F(RaceThroughScreens, AWonRaceAsksForARatingWorthThirtyAndTheChestPaysOnlyWhenItsOpeningEnds)
{
  Boot();
  StartRace(true);
  Settings().ProbRateLevel = 1.0F;  // after the remote values were applied at the level's load
  UI_PopupProgress* end = UntilLevelEnd();
  ASSERT_NE(end, nullptr);
  ASSERT_TRUE(Race().GameStats().Win) << "the autopilot wins the first level";
  const int reward = Race().CoinReward();
  ASSERT_GT(reward, 0);
  EXPECT_EQ(Text(*end, "Result"), "You finished 1st!");
  EXPECT_TRUE(Active(*end, "Confetti"));

  // The rating prompt comes first and pays its 30 coins at once, as flying coins too.
  ASSERT_TRUE(Active(*end, "RateLevel"));
  EXPECT_EQ(Text(*end, "RateReward"), "30");
  UI_Coins* counter = end->Widget<UI_Coins>("CoinsCounter");
  ASSERT_NE(counter, nullptr);
  const int before = Progress().Coins();
  Click(*end, "RateHigh");
  EXPECT_EQ(Progress().Coins(), before + 30);
  EXPECT_FALSE(Active(*end, "RateLevel"));
  EXPECT_TRUE(Progress().HasRatedLevel(1));
  Seconds(1.5F);
  EXPECT_GT(counter->NumFlightsStarted(), 0);

  // The chest: nothing is credited while it opens, all of it when the opening ends.
  ASSERT_TRUE(Active(*end, "CoinChest"));
  EXPECT_FALSE(Active(*end, "Continue"));
  Click(*end, "CoinChest");
  EXPECT_EQ(Progress().Coins(), before + 30);
  Seconds(0.4F);
  EXPECT_EQ(Progress().Coins(), before + 30) << "credited before the opening ended";
  Seconds(0.3F);
  EXPECT_EQ(Progress().Coins(), before + 30 + reward);
  EXPECT_EQ(counter->m_coinsText->text(), std::to_string(before + 30 + reward));
  EXPECT_FALSE(Active(*end, "Continue")) << "Continue comes a second after the coins";
  Seconds(1.1F);
  ASSERT_TRUE(Active(*end, "Continue"));

  AnswerTheReviewQuestion();
  Seconds(0.5F);
  Click(*end, "Continue");
  EXPECT_NE(UntilShown<UI_PopupPlay>(10.0F), nullptr);
  EXPECT_EQ(Progress().Level(), 2);
  EXPECT_EQ(Progress().Coins(), before + 30 + reward) << "paid once";
}

struct RatingCase
{
  const char* Name;
  bool Drive;         // false: nobody steers the player's car, which loses
  float Probability;  // of the rating prompt
  bool RatedBefore;   // the first level was rated in an earlier run
};

class RatingConditions : public RaceThroughScreensOf<::testing::TestWithParam<RatingCase>>
{
};

TEST_P(RatingConditions, TheRatingPromptIsNotShown)
{
  const RatingCase& rating = GetParam();
  Boot(
      [&]
      {
        if (rating.RatedBefore)
        {
          Progress().SetHasRatedLevel(1);
        }
      });
  StartRace(rating.Drive);
  Settings().ProbRateLevel = rating.Probability;
  if (!rating.Drive)
  {
    ThreeRivalsTakeTheCannon();
  }
  UI_PopupProgress* end = UntilLevelEnd();
  ASSERT_NE(end, nullptr);
  ASSERT_EQ(Race().GameStats().Win, rating.Drive);
  EXPECT_FALSE(Active(*end, "RateLevel"));
  const int position = Race().GameStats().Position;
  if (!rating.Drive)
  {
    // Off the podium: no chest, no key, no confetti; the place is not named; go on at once.
    EXPECT_EQ(position, 0) << "fourth: off the podium";
    EXPECT_EQ(Race().CoinReward(), 0);
    EXPECT_FALSE(Active(*end, "CoinChest"));
    EXPECT_FALSE(Active(*end, "KeyReward"));
    EXPECT_FALSE(Active(*end, "Confetti"));
    EXPECT_EQ(Text(*end, "Result"), "Race over");
    EXPECT_TRUE(Active(*end, "Continue"));
    EXPECT_EQ(Progress().Level(), 1) << "a lost race stays on its level";
  }
}

INSTANTIATE_TEST_SUITE_P(Races, RatingConditions,
                         ::testing::Values(RatingCase{"NeverDrawn", true, 0.0F, false},
                                           RatingCase{"LevelRatedBefore", true, 1.0F, true},
                                           RatingCase{"LostOffThePodium", false, 1.0F, false}),
                         [](const ::testing::TestParamInfo<RatingCase>& _info) { return _info.param.Name; });

TEST_F(RaceThroughScreens, WithTwoParticipantsTheLeaderboardFillsTwoRowsAndLeavesTheThirdBlank)
{
  Boot([] { Settings().MaxAICars = 1; });
  StartRace(true);
  UI_PopupGameplay* race = UntilShown<UI_PopupGameplay>();
  ASSERT_NE(race, nullptr);
  ASSERT_TRUE(UntilPlaying());
  Seconds(3.0F);
  ASSERT_EQ(Race().Enemies().size(), 1U);
  EXPECT_TRUE(Active(*race, "LeaderboardRows"));
  std::vector<std::string> names = {Text(*race, "Place1Name"), Text(*race, "Place2Name")};
  std::sort(names.begin(), names.end());
  std::vector<std::string> participants = {Race().GetPlayer()->Settings.PlayerName,
                                           Race().Enemies().front()->Settings.PlayerName};
  std::sort(participants.begin(), participants.end());
  EXPECT_EQ(names, participants);
  EXPECT_FALSE(Text(*race, "Place1Score").empty());
  EXPECT_FALSE(Text(*race, "Place2Score").empty());
  EXPECT_EQ(Text(*race, "Place3Name"), "");
  EXPECT_EQ(Text(*race, "Place3Score"), "");
}

// The coins under the counter's icon that are still flying.
int CoinsInFlight(const UI_Coins& _counter)
{
  int flying = 0;
  for (const Platform::Transform* child : _counter.m_coinIconTranform->transform().children())
  {
    flying += child->gameObject().GetComponent<PoolableComponent>() != nullptr ? 1 : 0;
  }
  return flying;
}

TEST_F(RaceThroughScreens, CoinsFromAThingThatIsDestroyedWhileTheyFlyAllStillLand)
{
  Boot();
  UI_PopupPlay* play = UntilShown<UI_PopupPlay>();
  ASSERT_NE(play, nullptr);
  UI_Coins* counter = play->Widget<UI_Coins>("CoinsCounter");
  ASSERT_NE(counter, nullptr);
  Platform::GameObject* source = Platform::GameObject::Create("Coin source");
  source->transform().SetPosition({0.0F, 1.0F, 10.0F});
  GlobalEvents::OnSignalCoinCollected_Payload payload;
  payload.Num = 40;
  payload.ScreenPos = {200.0F, 300.0F, 0.0F};
  payload.MovingObject = &source->transform();
  GlobalEvents::OnSignalCoinCollected.Invoke(payload);
  Seconds(0.3F);
  ASSERT_EQ(counter->NumFlightsStarted(), 1) << "the first coin left from the thing";
  Platform::Object::Destroy(source);
  Seconds(1.5F);
  EXPECT_EQ(counter->NumFlightsStarted(), UI_Coins::MAX_COINS_FLYING);
  Seconds(1.0F);
  EXPECT_EQ(CoinsInFlight(*counter), 0) << "every coin landed and went back to the pool";
  EXPECT_EQ(log->Count("[ERR]"), 0);
}
}  // namespace
