#pragma once
// RaceSoundDirector: the race's sounds that belong to no one object, set off by the
// race's signals: the music of each state (calm on the start screen and after the race,
// driving from the start to the podium, cross-faded), the countdown's three beeps and the
// start, the chime of a car reaching the goal (brighter for the player), the podium's
// fanfare, a tick for each coin the player collects and the key chest opening.
//
// It lives with the level's managers and decodes every race clip as the level loads;
// timing follows game time, so a paused race pauses its countdown.

#include <vector>

#include "core/GameEnums.h"
#include "core/GlobalEvents.h"
#include "platform/runtime/Component.h"

namespace Morvel
{
class Player;
enum class eGameState : int32_t;

class RaceSoundDirector final : public Platform::Component
{
 public:
  static constexpr int COUNTDOWN_BEEPS = 3;
  // Coins fly one after another; more than this in one go tick as this many.
  static constexpr int MAX_COIN_TICKS = 12;
  static constexpr float COIN_TICK_GAP = 0.07F;

  int BeepsPlayed() const { return m_beeps; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Listen(bool _on);
  void OnState(const eGameState& _state);
  void OnReachedGoal(Player* const& _player);
  void OnCoins(const GlobalEvents::OnSignalCoinCollected_Payload& _coins);
  void OnChest(const eCarModels& _model);

  bool m_countingDown = false;
  double m_countdownStart = 0.0;
  int m_beeps = 0;
  std::vector<double> m_coinTicks;  // game times of the ticks to come
};
}  // namespace Morvel
