#pragma once
// SingletonFlowManager: decides which scene the player is in: the terms scene, the race
// level of the player's progress, the garage or the store. It starts the services at
// boot, loads the player's level (or the terms scene first when the terms must be
// agreed), turns the race manager's states into the matching screens, tells the adverts
// which kinds are allowed, and reloads the save and the level when the game comes back
// after a long pause (on the desktop: the window minimised or hidden).
//
// Every scene change is a single-mode asynchronous load through the scene loader that
// makes the new scene active; the state changes only when that load has finished, so
// until then the previous state holds. A persistent manager of the boot scene.
//
// Boot: wake -> Boot; start -> services initialised, allowed adverts passed, background
// screen, and 0.2 real seconds later the saved level (InGame, banner shown) or the terms
// scene (InTOS, the terms or privacy screen); TOSClosed leads from there to the level.

#include <cstdint>

#include "core/GameEnums.h"
#include "core/Singleton.h"
#include "data/eScenes.h"
#include "platform/runtime/EnumNameTable.h"

namespace Morvel
{
class PlayerSave;

enum class eFlowState : int32_t
{
  None = 0,
  Boot = 1,
  InTOS = 2,
  InGame = 3,
  InInventory = 4,
  InStore = 6
};
constexpr auto NameTable(eFlowState)
{
  using enum eFlowState;
  return Platform::EnumNameTable<eFlowState>::Of({{None, "None"},
                                                  {Boot, "Boot"},
                                                  {InTOS, "InTOS"},
                                                  {InGame, "InGame"},
                                                  {InInventory, "InInventory"},
                                                  {InStore, "InStore"}});
}
inline const char* ToString(eFlowState _state) { return Platform::EnumName(_state, "Unknown"); }

class SingletonFlowManager : public Singleton<SingletonFlowManager>
{
 public:
  using eFlowState = Morvel::eFlowState;

  // A resume after more than this many real seconds away reloads the save and the level.
  static constexpr double PAUSE_RELOAD_SECONDS = 10.0;
  // The boot's and every splash load's wait before the level is asked for (real seconds).
  static constexpr float SPLASH_DELAY_SECONDS = 0.2F;

  // Scene setting: the boot sequence runs at the start step. A level played on its own
  // (the race simulator) switches it off and keeps only the level bookkeeping.
  bool m_bootOnStart = true;

  eFlowState FlowState() const { return m_flowState; }
  int CurrentLevel() const { return m_currentLevel; }
  bool PlayingAd() const { return m_playingAd; }

  void LoadPlayerLevel(bool _showSplash);
  void LoadLevel(int _level);
  // Sends the player to the terms scene when the terms must be agreed (or, with
  // _requestIfUnknown, when it is not yet known whether they must); true when it did.
  bool CheckTOS(bool _requestIfUnknown);
  void LoadTOS();
  // The terms and privacy screens are done: from the terms scene on to the level.
  void TOSClosed();
  void LoadInventory();
  void LoadStore();
  void RefreshAllowedAds();
  // Advances the player's level in the progress record.
  void IncreaseLevel();
  // Whether the remote settings ask for a newer version than this one (after applying
  // the latest fetched values).
  bool CheckRemoteSettingsNewVersionRequired();
  // The level a race simulation plays without loading it through the flow.
  void SetCurrentLevel(int _level) { m_currentLevel = _level; }

  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool _paused) override;

 protected:
  void OnAwake() override;
  void OnStart() override;

 private:
  void SetFlowState(eFlowState _state);
  void LoadScene(eScenes _scene, void (SingletonFlowManager::*_completion)());
  void OnLevelLoaded();
  void OnTOSLoaded();
  void OnInventoryLoaded();
  void OnStoreLoaded();
  void EnterMenuState(eFlowState _state, bool _showBanner);
  void OnPlayerLoaded(PlayerSave* const& _save);
  void OnGameStateChange(const eGameState& _state);
  void OnAdStarted(const int32_t& /*_unused*/) { m_playingAd = true; }
  void OnInterstitialAdComplete(const int32_t& /*_unused*/) { m_playingAd = false; }
  void OnRewardedAdComplete(const bool& /*_unused*/) { m_playingAd = false; }
  void OnResume();
  int SavedLevel() const;

  eFlowState m_flowState = eFlowState::None;
  int32_t m_currentLevel = 0;
  double m_lostFocusTime = 0.0;  // real seconds since start at the last pause; 0 once handled
  bool m_playingAd = false;
  bool m_ignorePause = false;
  bool m_listeningToPlayerLoaded = false;
};
}  // namespace Morvel
