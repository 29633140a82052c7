#pragma once
// UI_Leaderboard: the race screen's live top three. It stays hidden until the race
// manager first refreshes its leaderboard, then shows each participant of the slots in
// order (name, score, yellow for VIP drivers and white for the others); rows without a
// participant stay blank.

#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace Platform
{
class GameObject;
class Text;
}  // namespace Platform

namespace Morvel
{
class Player;

class UI_Leaderboard : public Platform::Component
{
 public:
  struct LeaderboardEntry
  {
    Platform::Ref<Platform::Text> Name;
    Platform::Ref<Platform::Text> Score;
  };

  Platform::Ref<Platform::GameObject> m_container;
  std::vector<LeaderboardEntry> m_leaderboardPlaces;  // top row first

  // Writes one row; false (asserted) when the row does not exist.
  bool SetLeaderboardPlace(int _positionFrom0, const std::string& _name, const std::string& _score, bool _isVIP);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLeaderboardRefreshed(const std::vector<Player*>& _slots);
  void Refresh();
  void Blank();
  void ShowContainer(bool _show);

  bool m_started = false;
  bool m_initialised = false;
};
}  // namespace Morvel
