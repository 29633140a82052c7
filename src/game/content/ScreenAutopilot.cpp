/*
 * Plays the game through its screens by queueing mouse clicks and giving the player's car an
 * autopilot driver. Signals collect the story of a race: the screens shown, the states with their
 * times, and at End a report that is held back. Update spots when the level-end screen has been
 * shown and left, completes that report with the saved progress and hands it to the callback, and
 * otherwise presses at most one widget per frame. NextPress picks the widget for the current
 * screen, with a garage visit planned over several presses.
 */
#include "game/content/ScreenAutopilot.h"

#include <SDL2/SDL.h>

#include "core/GlobalEvents.h"
#include "data/DSGameProgress.h"
#include "data/PlayerSave.h"
#include "flow/SingletonFlowManager.h"
#include "flow/SingletonPopupManager.h"
#include "flow/UI_PopupBackground.h"
#include "game/content/RaceSimulation.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/InputSystem.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "progression/SingletonInventoryManager.h"
#include "progression/UI_ChestCoins.h"
#include "progression/UI_PopupInventory.h"
#include "progression/UI_PopupProgress.h"
#include "race/Player.h"
#include "race/SingletonGameManager.h"
#include "race/SingletonGameSettings.h"
#include "race/cars/PlayerCar.h"
#include "race/drivers/CarInput3D_Autopilot.h"
#include "race/screens/UI_PopupGameplay.h"
#include "race/screens/UI_PopupPlay.h"
#include "race/screens/UI_PopupStartFromLauncher.h"
#include "services/UI_PopupPrivacy.h"
#include "services/UI_PopupTerms.h"

namespace Morvel
{
namespace
{
// A button that a player could press now: shown, and taking presses.
Platform::RectTransform* Pressable(Popup& _popup, std::string_view _name)
{
  Platform::Button* button = _popup.Widget<Platform::Button>(_name);
  // Null means there is nothing to press yet. Update then leaves its timer alone and asks again
  // next frame, so a button that becomes usable later is still found.
  if (button == nullptr || !button->gameObject().activeInHierarchy() || !button->interactable())
  {
    return nullptr;
  }
  return button->GetComponent<Platform::RectTransform>();
}
}  // namespace

std::string ScreenAutopilot::ScreenName(const Popup* _popup)
{
  if (dynamic_cast<const UI_PopupTerms*>(_popup) != nullptr)
  {
    return "Terms";
  }
  if (dynamic_cast<const UI_PopupPrivacy*>(_popup) != nullptr)
  {
    return "Privacy";
  }
  if (dynamic_cast<const UI_PopupPlay*>(_popup) != nullptr)
  {
    return "PressPlayToStart";
  }
  if (dynamic_cast<const UI_PopupStartFromLauncher*>(_popup) != nullptr)
  {
    return "StartFromLauncher";
  }
  if (dynamic_cast<const UI_PopupGameplay*>(_popup) != nullptr)
  {
    return "Gameplay";
  }
  if (dynamic_cast<const UI_PopupProgress*>(_popup) != nullptr)
  {
    return "Progress";
  }
  if (dynamic_cast<const UI_PopupInventory*>(_popup) != nullptr)
  {
    return "Inventory";
  }
  if (dynamic_cast<const UI_PopupBackground*>(_popup) != nullptr)
  {
    return "Background";
  }
  // A popup of another type reports its object's own name, and no popup gives an empty string.
  return _popup != nullptr ? _popup->GetName() : "";
}

void ScreenAutopilot::OnEnable()
{
  GlobalEvents::OnSignalGameStateChange.Register(SignalDelegate<eGameState>::Bind<&ScreenAutopilot::OnState>(this));
  GlobalEvents::OnSignalGamePlayerSpawned.Register(
      SignalDelegate<Player*>::Bind<&ScreenAutopilot::OnPlayerSpawned>(this));
  // Without a popup manager at this moment the screens are not recorded; states and spawned
  // players still are.
  if (SingletonPopupManager* popups = Singleton<SingletonPopupManager>::TryGet())
  {
    popups->OnSignalPopupOnScreen.Register(SignalDelegate<Popup*>::Bind<&ScreenAutopilot::OnPopupOnScreen>(this));
  }
}

void ScreenAutopilot::OnDisable()
{
  GlobalEvents::OnSignalGameStateChange.Unregister(SignalDelegate<eGameState>::Bind<&ScreenAutopilot::OnState>(this));
  GlobalEvents::OnSignalGamePlayerSpawned.Unregister(
      SignalDelegate<Player*>::Bind<&ScreenAutopilot::OnPlayerSpawned>(this));
  if (SingletonPopupManager* popups = Singleton<SingletonPopupManager>::TryGet())
  {
    popups->OnSignalPopupOnScreen.Unregister(SignalDelegate<Popup*>::Bind<&ScreenAutopilot::OnPopupOnScreen>(this));
  }
}

void ScreenAutopilot::OnPopupOnScreen(Popup* const& _popup)
{
  if (_popup != nullptr)
  {
    // The list runs on until FinishRace takes it, so it also holds the screens shown between the
    // previous race's finish and this one.
    m_screens.push_back(ScreenName(_popup));
  }
  if (dynamic_cast<UI_PopupInventory*>(_popup) == nullptr)
  {
    m_garageTarget.reset();  // the next visit makes its own plan
  }
}

void ScreenAutopilot::OnState(const eGameState& _state)
{
  if (_state == eGameState::PressPlayToStart)
  {
    // The level's race manager enters its first state in the level's first frame.
    m_states.clear();
    m_levelStart = Platform::Time::time();
  }
  // Times count from the latest PressPlayToStart, which is therefore listed at 0.
  m_states.push_back({ToString(_state), Platform::Time::time() - m_levelStart});
  if (_state != eGameState::End)
  {
    return;
  }
  const SingletonGameManager* race = SingletonGameManager::TryGet();
  const SingletonFlowManager* flow = SingletonFlowManager::TryGet();
  if (race != nullptr)
  {
    // Taken at End, while the race manager still holds the result, and kept until the level-end
    // screen has been left. Without a flow manager the level is reported as 0.
    m_pending = RaceSimulation::ReportOf(*race, flow != nullptr ? flow->CurrentLevel() : 0, m_seed);
    m_pending->States = m_states;
  }
  // The level-end screen must be seen again for this race; an earlier sighting would finish the
  // report too soon.
  m_progressSeen = false;
}

void ScreenAutopilot::OnPlayerSpawned(Player* const& _player)
{
  PlayerCar* car = _player != nullptr ? _player->GetPlayerCar() : nullptr;
  // A null player also leaves car null, so the first test protects the look at IsUserControlled.
  // Cars not driven by the user keep their own input.
  if (car == nullptr || !_player->IsUserControlled)
  {
    return;
  }
  auto* autopilot = car->gameObject().AddComponent<CarInput3D_Autopilot>();
  // The driver is given its car before the car starts to take input from it.
  autopilot->SetCar(car);
  car->SetCarInput3D(autopilot);
}

Platform::RectTransform* ScreenAutopilot::NextPress(Popup& _popup)
{
  if (dynamic_cast<UI_PopupTerms*>(&_popup) != nullptr)
  {
    return Pressable(_popup, "Agree");
  }
  if (dynamic_cast<UI_PopupPrivacy*>(&_popup) != nullptr)
  {
    return Pressable(_popup, "Play");
  }
  if (dynamic_cast<UI_PopupPlay*>(&_popup) != nullptr)
  {
    // The visit is noted only when the garage button can really be pressed; otherwise this falls
    // through to Play and the visit stays due.
    if (GarageVisitDue())
    {
      if (Platform::RectTransform* garage = Pressable(_popup, "SelectCar"))
      {
        m_garageVisitedAfter = m_racesDone;
        return garage;
      }
    }
    return Pressable(_popup, "Play");
  }
  if (dynamic_cast<UI_PopupInventory*>(&_popup) != nullptr)
  {
    return NextGaragePress(_popup);
  }
  if (dynamic_cast<UI_PopupStartFromLauncher*>(&_popup) != nullptr)
  {
    return Pressable(_popup, "Exit");
  }
  if (dynamic_cast<UI_PopupProgress*>(&_popup) != nullptr)
  {
    // The order matters: the rating question is dismissed first, then the chest is opened, and
    // Continue comes last because it leaves the screen and the chest with it.
    if (Platform::RectTransform* skip = Pressable(_popup, "RateSkip"))
    {
      return skip;
    }
    const UI_ChestCoins* chest = _popup.Widget<UI_ChestCoins>("CoinChest");
    // The chest is not looked up as a button, so its own CanOpen stands in for the interactable
    // test.
    if (chest != nullptr && chest->gameObject().activeInHierarchy() && chest->CanOpen())
    {
      return chest->GetComponent<Platform::RectTransform>();
    }
    return Pressable(_popup, "Continue");
  }
  // Screens not named above, such as the gameplay screen, get no press.
  return nullptr;
}

bool ScreenAutopilot::GarageVisitDue() const
{
  // With a visit every 3 races it is due after races 3, 6 and 9. Once the visit after race 3 is
  // noted, coming back to the start screen with the count still at 3 goes on to Play instead of
  // the garage again.
  return m_garageEveryRaces > 0 && m_racesDone > 0 && m_racesDone % m_garageEveryRaces == 0 &&
         m_garageVisitedAfter != m_racesDone;
}

eCarModels ScreenAutopilot::CheapestAffordableCar()
{
  const PlayerSave* save = Singleton<PlayerSave>::TryGet();
  const DSGameProgress* progress = save != nullptr ? save->Get<DSGameProgress>() : nullptr;
  if (progress == nullptr)
  {
    return eCarModels::NONE;
  }
  eCarModels cheapest = eCarModels::NONE;
  int cheapestCost = 0;
  // Walks the enum by number, so the real car models must stay in one unbroken run between the two
  // constants.
  for (int value = static_cast<int>(FIRST_REAL_CAR_MODEL); value <= static_cast<int>(LAST_REAL_CAR_MODEL); ++value)
  {
    const auto model = static_cast<eCarModels>(value);
    const auto info = SingletonGameSettings::GetCarModelInfo(model);
    const bool forCoins = info != nullptr && info->CarModelUnlockType == eCarModelUnlockType::Coins;
    // A null info makes forCoins false, and that ends the test before CoinCost is read.
    if (!forCoins || !SingletonGameSettings::IsCarAllowed(model) || progress->HasUnlockedCarModel(model) ||
        info->CoinCost > progress->Coins())
    {
      continue;
    }
    // Only a strictly lower price replaces the choice, so of two cars at the same price the one
    // earlier in the enum wins.
    if (cheapest == eCarModels::NONE || info->CoinCost < cheapestCost)
    {
      cheapest = model;
      cheapestCost = info->CoinCost;
    }
  }
  return cheapest;
}

// One press of a garage visit: Next up to the planned car, buy it, then the owned button
// selects it and loads the level; with nothing to buy, one lap of Next and then back.
Platform::RectTransform* ScreenAutopilot::NextGaragePress(Popup& _garage)
{
  const SingletonInventoryManager* manager = Singleton<SingletonInventoryManager>::TryGet();
  if (manager == nullptr)
  {
    return nullptr;
  }
  if (!m_garageTarget)
  {
    // Chosen once per visit and then kept: buying the car changes the coins and the unlocked cars,
    // and a fresh choice at each press would chase another car.
    m_garageTarget = CheapestAffordableCar();
    m_garagePresses = 0;
  }
  constexpr int LAP = static_cast<int>(LAST_REAL_CAR_MODEL) - static_cast<int>(FIRST_REAL_CAR_MODEL) + 1;
  // Counts calls, including those that find no usable button. With 10 cars the limit is 24, and
  // from the 25th call on the answer is Exit.
  if (++m_garagePresses > 2 * LAP + 4)
  {
    return Pressable(_garage, "Exit");  // the plan did not work out: leave rather than stay for ever
  }
  if (*m_garageTarget == eCarModels::NONE)
  {
    // Calls 1 to LAP press Next, and the following ones press Exit.
    return m_garagePresses <= LAP ? Pressable(_garage, "Next") : Pressable(_garage, "Exit");
  }
  if (manager->SelectedCarModel() != *m_garageTarget)
  {
    return Pressable(_garage, "Next");
  }
  // Buying is tried first; when that button cannot be pressed, the owned button is, and Exit is
  // left for when neither can.
  if (Platform::RectTransform* buy = Pressable(_garage, "SelectBuy"))
  {
    return buy;
  }
  if (Platform::RectTransform* owned = Pressable(_garage, "SelectOwned"))
  {
    return owned;
  }
  return Pressable(_garage, "Exit");
}

void ScreenAutopilot::Update()
{
  SingletonPopupManager* popups = Singleton<SingletonPopupManager>::TryGet();
  Popup* current = popups != nullptr ? popups->GetCurrentPopup() : nullptr;
  const bool progressShown =
      dynamic_cast<UI_PopupProgress*>(current) != nullptr && current->GetStatus() == Popup::eStatus::Shown;
  // The level-end screen has been left: its coins are credited and the level raised.
  if (m_pending && m_progressSeen && !progressShown)
  {
    FinishRace();
  }
  // Updated after the check above, so one frame has to see the screen shown and a later one has to
  // see it gone. It counts only while a report is waiting.
  m_progressSeen = m_progressSeen || (m_pending && progressShown);
  // Presses are spaced in real time, so they go on while game time stands still; the state times
  // use game time.
  const double now = Platform::Time::realtimeSinceStartup();
  if (now < m_nextPressAt)
  {
    return;
  }
  // The store-review question sits above every screen: "Not now".
  if (const Platform::GameObject* review = Platform::Engine::Current().FindGameObject("Review Question"))
  {
    if (const Platform::RectTransform* later = FindPressable(review->transform(), "Later"))
    {
      Press(*later);
      m_nextPressAt = now + m_secondsBetweenPresses;
    }
    // Returns even when the answer cannot be pressed yet, so nothing beneath the question is
    // clicked.
    return;
  }
  if (current == nullptr || current->GetStatus() != Popup::eStatus::Shown)
  {
    return;
  }
  if (Platform::RectTransform* widget = NextPress(*current))
  {
    Press(*widget);
    m_nextPressAt = now + m_secondsBetweenPresses;
  }
}

const Platform::RectTransform* ScreenAutopilot::FindPressable(const Platform::Transform& _root, std::string_view _name)
{
  // Searches depth first and takes the first active object of that name. Unlike Pressable it does
  // not ask whether a button is interactable.
  if (_root.gameObject().GetName() == _name && _root.gameObject().activeInHierarchy())
  {
    return _root.gameObject().GetComponent<Platform::RectTransform>();
  }
  for (const Platform::Transform* child : _root.children())
  {
    if (const Platform::RectTransform* found = FindPressable(*child, _name))
    {
      return found;
    }
  }
  return nullptr;
}

void ScreenAutopilot::Press(const Platform::RectTransform& _widget)
{
  Platform::InputSystem* input = Platform::Engine::Current().GetSystem<Platform::InputSystem>();
  if (input == nullptr)
  {
    return;
  }
  // As SDL reports the mouse: from the window's top-left corner.
  const auto corners = _widget.GetWorldCorners();
  // Corners 0 and 2 lie diagonally opposite, so their average is the widget's centre, also when it
  // is rotated.
  const Platform::Vector3 middle = (corners[0] + corners[2]) * 0.5F;
  SDL_Event event{};
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = static_cast<int>(middle.x);
  // Widget coordinates count up from the bottom and SDL's count down from the top: on a screen 720
  // high, a middle at 100 becomes 620.
  event.button.y = Platform::Screen::height() - static_cast<int>(middle.y);
  event.motion.x = event.button.x;
  // Press and release are queued together at the same point, which makes a complete click.
  for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
  {
    event.type = type;
    input->QueueEvent(event);
  }
}

// The level-end screen is left: its coins are credited, the level raised.
void ScreenAutopilot::FinishRace()
{
  if (!m_pending)
  {
    return;
  }
  RaceReport report = std::move(*m_pending);
  // A moved-from optional still holds a value, so it is emptied here; otherwise the next Update
  // would take the race as still waiting.
  m_pending.reset();
  RaceReport::AfterRace after;
  PlayerSave* save = Singleton<PlayerSave>::TryGet();
  // With no save or no progress record, After keeps its default values and the race is still
  // reported.
  if (const DSGameProgress* progress = save != nullptr ? save->Get<DSGameProgress>() : nullptr)
  {
    after.Coins = progress->Coins();
    after.Keys = progress->Keys();
    after.Level = progress->Level();
    after.Car = CarModelName(progress->SelectedCarModel());
  }
  after.Screens = std::move(m_screens);
  m_screens.clear();
  report.After = std::move(after);
  // Raised before the callback and before Update picks its next press, so the garage check on the
  // next start screen already counts this race.
  ++m_racesDone;
  if (m_onRaceDone)
  {
    m_onRaceDone(report);
  }
}
}  // namespace Morvel
