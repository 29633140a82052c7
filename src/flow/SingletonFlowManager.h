#pragma once
// SingletonFlowManager: decides which scene the player is in. This part holds the level
// the player is playing (the level last asked for) and advances the player's level when
// a race is won; scene moves come with the rest of the flow.

#include <cstdint>

#include "core/Singleton.h"

namespace Morvel
{
enum class eFlowState : int32_t
{
  None = 0,
  Boot = 1,
  InTOS = 2,
  InGame = 3,
  InInventory = 4,
  InStore = 6
};

class SingletonFlowManager : public Singleton<SingletonFlowManager>
{
 public:
  using eFlowState = Morvel::eFlowState;

  int CurrentLevel() const { return m_currentLevel; }
  // Advances the player's level in the progress record.
  void IncreaseLevel();
  // The level whose scene is being played (set when a level is loaded).
  void SetCurrentLevel(int _level) { m_currentLevel = _level; }

 protected:
  void OnAwake() override {}
  void OnStart() override {}

 private:
  int32_t m_currentLevel = 0;
};
}  // namespace Morvel
