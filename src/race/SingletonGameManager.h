#pragma once
// SingletonGameManager: runs one race of a level scene. When it starts it sets the level
// up from the scene's spawn points (the sub-level's look and weather, the road's paint,
// the cannon and its ball kind), spawns the player's car and waits on the start screen.
// Play spawns the computer cars one by one, the countdown follows, then 30 seconds of
// king of the hill: the first car to touch the goal takes the cannon seat and scores a
// point a second until the next car arrives and sends it back to its start line. When
// the clock runs out the top three stand on the podium and the rewards are decided.
//
// It owns the participants (Player records); the cars are scene objects under their
// spawn points, destroyed with their participant. One per level scene; it lives and
// dies with it.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "data/GameStats.h"
#include "platform/runtime/MathTypes.h"
#include "race/Player.h"
#include "race/Weather.h"
#include "race/level/LevelDefinition.h"
#include "race/logic/RaceClock.h"
#include "race/logic/RaceScoreTable.h"

namespace Morvel
{
class SpawnPoint;
class CannonLauncher;
class Podium;

enum class eGameState : int32_t
{
  None = 0,
  PressPlayToStart = 1,
  StartFromLauncherQuestion = 2,
  Starting = 3,
  FindingPlayers = 4,
  ThreeTwoOne = 5,
  Playing = 6,
  Podium = 7,
  End = 8
};
constexpr auto NameTable(eGameState)
{
  using enum eGameState;
  return Platform::EnumNameTable<eGameState>::Of({{None, "None"},
                                                  {PressPlayToStart, "PressPlayToStart"},
                                                  {StartFromLauncherQuestion, "StartFromLauncherQuestion"},
                                                  {Starting, "Starting"},
                                                  {FindingPlayers, "FindingPlayers"},
                                                  {ThreeTwoOne, "ThreeTwoOne"},
                                                  {Playing, "Playing"},
                                                  {Podium, "Podium"},
                                                  {End, "End"}});
}
inline const char* ToString(eGameState _state) { return Platform::EnumName(_state, "Unknown"); }

class SingletonGameManager : public Singleton<SingletonGameManager>
{
 public:
  using eGameState = Morvel::eGameState;

  // One sub-level's look.
  struct Modifiers
  {
    Platform::Ref<Platform::GameObject> ObjectToActivate;
    Platform::Vector4 AmbientLightColor{200.0F / 255.0F, 200.0F / 255.0F, 200.0F / 255.0F, 1.0F};
    SkyDefinition SkyboxesMaterials;
    eWeather WeatherType = eWeather::None;
  };

  std::vector<Modifiers> m_modifiers;  // edited in the scene, one per sub-level

  Instantiation GetDefaultInstantiationType() const override { return Instantiation::Volatile; }

  // Called by the race screens.
  void AskStartFromLauncher();
  void SetStarting();
  void StartPlayerFromLauncher() { m_startPlayerFromLauncher = true; }
  void StartGame();
  // Called by a car that touched the goal while playing.
  void PlayerReachedGoal(Player* _player);
  bool IsUserOnCannon() const;
  void SpawnPlayer();

  int GetCarScore(const Player* _player) const;
  CannonLauncher* GetCannonLauncher() const { return m_cannonLauncher.Get(); }
  const Morvel::GameStats& GameStats() const { return m_gameStats; }
  eGameState GameState() const { return m_gameState; }
  bool KeyReward() const { return m_keyReward; }
  int CoinReward() const { return m_coinReward; }
  bool TimerStarted() const { return m_clock.IsRunning(); }
  float CurrentTimer() const { return m_clock.Remaining(); }
  const RaceScoreTable<Player*>& Scores() const { return m_scores; }
  const RaceScoreTable<Player*>::Leaderboard& Leaderboard() const { return m_scores.GetLeaderboard(); }
  Player* GetPlayer() const { return m_player.get(); }
  const std::vector<std::unique_ptr<Player>>& Enemies() const { return m_enemies; }
  Player* CannonPlayer() const { return m_cannonPlayer; }
  SpawnPoint* PlayerSpawnPoint() const { return m_playerSpawnPoint.Get(); }
  const std::vector<Platform::Ref<SpawnPoint>>& AICarSpawnPoints() const { return m_aiCarSpawnPoints; }
  // The sky and ambient light the sub-level asked for (read by the renderer's scene setup).
  const std::optional<Modifiers>& ActiveLook() const { return m_activeLook; }

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void OnAwake() override {}
  void OnStart() override;

 private:
  void SetGameState(eGameState _state);
  void InitLevel();
  void ReadSpawnPoints();
  void ApplyModifiers(int _subLevel);
  void PlaceCannon();
  void SwapPlayerStartWithSide();
  std::unique_ptr<Player> Spawn(const PlayerSettings& _settings, SpawnPoint& _spawnPoint, bool _isPlayer);
  void DestroyParticipant(std::unique_ptr<Player>& _participant);
  void StartSpawningEnemies();
  void SpawnEnemies();
  void SpawnEnemy(int _spawnIndex);
  void FinishSpawningEnemies();
  void InitScores();
  void RefreshLeaderboard();
  float CannonBallSize(const Player* _player) const;
  PlayerCar* UserCar() const;
  // A car reaching the goal, step by step.
  void ShowEnemyNames(bool _showName, bool _showIndicator) const;
  void KnockOutEnemiesPastMarker() const;
  void SendCannonPlayerToStart(Player& _displaced);
  void SeatOnCannon(Player& _player);
  // The end of the race, step by step.
  void StartPodiumCeremony();
  Podium* PlacePodium();
  // Stands the top three on their places; the player's place, or 0 when not among them.
  int SeatTopThree(Podium* _podium);
  void DecideRewards(int _position);
  void OnSelectedCarModelChanged(const eCarModels& _model);
  PlayerSettings SavedPlayerSettings() const;

  Morvel::GameStats m_gameStats;
  eGameState m_gameState = eGameState::None;
  bool m_keyReward = false;
  int m_coinReward = 0;
  Platform::Ref<SpawnPoint> m_playerSpawnPoint;
  std::vector<Platform::Ref<SpawnPoint>> m_aiCarSpawnPoints;
  Platform::Ref<SpawnPoint> m_podiumSpawnPoint;
  Platform::Ref<SpawnPoint> m_cannonSpawnPoint;
  Platform::Ref<SpawnPoint> m_maxDistanceDestroy;
  Platform::Ref<CannonLauncher> m_cannonLauncher;
  Player* m_cannonPlayer = nullptr;
  bool m_startPlayerFromLauncher = false;
  RaceClock m_clock;
  RaceScoreTable<Player*> m_scores;
  std::vector<Player*> m_leaderboardSlots;  // what OnLeaderboardRefreshed carries, kept for its storage
  std::unique_ptr<Player> m_player;
  std::vector<std::unique_ptr<Player>> m_enemies;
  std::optional<Modifiers> m_activeLook;
};
}  // namespace Morvel
