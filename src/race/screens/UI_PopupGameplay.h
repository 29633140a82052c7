#pragma once
// UI_PopupGameplay: the race screen: "finding players" while the computer cars arrive,
// the 3-2-1 countdown, the race clock as minutes and seconds, the live leaderboard, and
// a steering hint while the player's car stands idle. It follows the race manager's
// states while it is up.

#include <string>

#include "core/GameEnums.h"
#include "flow/Popup.h"

namespace Platform
{
class GameObject;
class Text;
}  // namespace Platform

namespace Morvel
{
class UI_ThreeTwoOne;
class UI_Leaderboard;

class UI_PopupGameplay : public Popup
{
 public:
  static constexpr const char* SCREEN = "screens/gameplay";

  void Awake() override;
  void Update() override;

  const std::string& ClockText() const { return m_currentTimerString; }

 protected:
  void DeclareButtonActions() override {}
  void Setup() override;
  void Shown() override {}
  void Hidden() override {}
  void Dismiss() override;

 private:
  void AddCountdown();
  void AddLeaderboard();
  void OnGameStateChange(const eGameState& _state);
  void OnPlayerInactive(const bool& _inactive);
  void ListenToInactivity(bool _listen);
  void WriteClock();
  void ShowHint(bool _show);

  Platform::Ref<Platform::Text> m_timer;
  Platform::Ref<Platform::GameObject> m_sectionFindingPlayers;
  Platform::Ref<UI_ThreeTwoOne> m_sectionThreeTwoOne;
  Platform::Ref<Platform::GameObject> m_sectionHandMovement;
  int m_currentTimer = 0;
  std::string m_currentTimerString;
  bool m_timeStarted = false;
  bool m_listeningToStates = false;
  bool m_listeningToInactivity = false;
};
}  // namespace Morvel
