#pragma once
// ScreenAutopilot: plays the whole game loop as a player would, through the screens: it
// presses the screens' buttons with pointer events at the buttons' places on the screen
// (a left click queued on the input layer, never a call to a handler), and the player's
// car is driven by the race autopilot. It agrees to the terms when they show, presses
// Play, declines the cannon-start offer, opens the coin chest, skips a rating and
// presses Continue; the store-review question it answers "Not now". Every few races it
// visits the garage from the start screen: it browses to the cheapest car sold for coins
// that the coins pay for, buys it and selects it (which goes back to the level), or, with
// nothing to buy, browses one whole lap and goes back. Each race is reported (the race
// line, the save once the level-end screen is left with the selected car, and the
// screens shown) to the callback given.
//
// It lives on a persistent object of its own beside the boot scene's managers.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "data/eCarModels.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "race/logic/RaceReport.h"

namespace Platform
{
class InputSystem;
class RectTransform;
class Transform;
}  // namespace Platform

namespace Morvel
{
class Player;
class Popup;

class ScreenAutopilot : public Platform::Component
{
 public:
  int64_t m_seed = 0;                     // written into each race line
  float m_secondsBetweenPresses = 0.25F;  // a player's pace between two presses
  int m_garageEveryRaces = 3;             // visits the garage after every so many races (0: never)
  std::function<void(const RaceReport&)> m_onRaceDone;

  int RacesDone() const { return m_racesDone; }
  const std::vector<std::string>& ScreensShown() const { return m_screens; }

  // Which screen a popup is ("Terms", "PressPlayToStart", ...), from its class.
  static std::string ScreenName(const Popup* _popup);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnPopupOnScreen(Popup* const& _popup);
  void OnState(const eGameState& _state);
  void OnPlayerSpawned(Player* const& _player);
  // The widget of the shown screen to press now, or none.
  Platform::RectTransform* NextPress(Popup& _popup);
  Platform::RectTransform* NextGaragePress(Popup& _garage);
  bool GarageVisitDue() const;
  // The cheapest car for coins that is not owned and that the coins pay for; NONE when none.
  static eCarModels CheapestAffordableCar();
  void Press(const Platform::RectTransform& _widget);
  static const Platform::RectTransform* FindPressable(const Platform::Transform& _root, std::string_view _name);
  void FinishRace();

  std::vector<std::string> m_screens;
  std::vector<RaceReport::StateChange> m_states;
  std::optional<RaceReport> m_pending;  // the race that ended, waiting for Continue
  double m_levelStart = 0.0;
  double m_nextPressAt = 0.0;
  int m_racesDone = 0;
  int m_garageVisitedAfter = 0;              // the race count at the latest garage visit
  std::optional<eCarModels> m_garageTarget;  // this visit's plan: the car to buy, or NONE
  int m_garagePresses = 0;
  bool m_progressSeen = false;  // the level-end screen of the pending race was up
};
}  // namespace Morvel
