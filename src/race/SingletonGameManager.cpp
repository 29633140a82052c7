/*
 * Runs one race as a sequence of game states, from the player's spawn through the delayed arrival
 * of the computer cars and the countdown to the timed race and the podium. While the race is on, a
 * participant who reaches the goal takes the cannon and sends the previous holder back to the
 * start, and the clock turns time on the cannon into points. m_player and m_enemies own the
 * participants; m_scores, m_cannonPlayer and the leaderboard hold plain pointers to them, so
 * replacing a participant means updating those too.
 */
#include "race/SingletonGameManager.h"

#include <algorithm>
#include <numeric>

#include "core/GlobalEvents.h"
#include "core/MathHelpers.h"
#include "core/SingletonTimeManager.h"
#include "core/ThreadsHelpers.h"
#include "flow/SingletonFlowManager.h"
#include "race/RaceProgress.h"
#include "race/RaceSettings.h"
#include "race/SingletonCarFactory.h"
#include "race/SingletonNameGenerator.h"
#include "race/SingletonRoadSpline.h"
#include "race/SpawnPoint.h"
#include "race/cars/CarModel.h"
#include "race/cars/PlayerCarSphere.h"
#include "race/drivers/CarInput3D.h"
#include "race/finale/CannonLauncher.h"
#include "race/finale/Podium.h"
#include "race/logic/EnemySpawnSchedule.h"

namespace Morvel
{
namespace
{
std::string StateMessage(const char* _what, eGameState _state)
{
  return std::string(_what) + " from state [" + ToString(_state) + "]";
}

// Whether the player's touch control resumes its last deflection on the next touch.
void SetInputMemory(const Player* _player, bool _memory)
{
  // A missing player, car or input is simply passed over, so callers need not check for them.
  PlayerCar* car = _player != nullptr ? _player->GetPlayerCar() : nullptr;
  if (CarInput3D* input = car != nullptr ? car->GetCarInput3D() : nullptr)
  {
    input->SetMemory(_memory);
  }
}
}  // namespace

void SingletonGameManager::OnEnable()
{
  GlobalEvents::OnSignalSelectedCarModelChanged.Register(
      SignalDelegate<eCarModels>::Bind<&SingletonGameManager::OnSelectedCarModelChanged>(this));
}

void SingletonGameManager::OnDisable()
{
  // Unregister is given the same method and object as Register in OnEnable; the two must be
  // changed together.
  GlobalEvents::OnSignalSelectedCarModelChanged.Unregister(
      SignalDelegate<eCarModels>::Bind<&SingletonGameManager::OnSelectedCarModelChanged>(this));
}

void SingletonGameManager::OnStart()
{
  InitLevel();
  // The player comes before SetInputMemory, which has no effect until there is a car with an
  // input.
  SpawnPlayer();
  SetGameState(eGameState::PressPlayToStart);
  SetInputMemory(m_player.get(), false);
}

void SingletonGameManager::SetGameState(eGameState _state)
{
  // Setting the current state again sends no signal. The order of states is not checked here; that
  // is left to the callers.
  if (_state == m_gameState)
  {
    return;
  }
  // The state is stored before the signal goes out, so a listener that asks for it gets the new
  // one.
  m_gameState = _state;
  GlobalEvents::OnSignalGameStateChange.Invoke(_state);
}

// ---------------------------------------------------------------- participants

std::unique_ptr<Player> SingletonGameManager::Spawn(const PlayerSettings& _settings, SpawnPoint& _spawnPoint,
                                                    bool _isPlayer)
{
  auto participant = std::make_unique<Player>(_isPlayer, _settings);
  SingletonCarFactory* factory = SingletonCarFactory::TryGet();
  PlayerCarSphere* car = factory != nullptr
                             ? factory->CreateCar(_settings.CarModel, Platform::Vector3{0.0F},
                                                  Platform::IdentityRotation(), _isPlayer, &_spawnPoint.transform())
                             : nullptr;
  // The participant is returned even without a car, so the result is never null, but
  // GetPlayerCar() on it can be. Callers test for that.
  if (car == nullptr)
  {
    DebugUtils::LogError("No car for [" + _settings.PlayerName + "]", this);
    return participant;
  }
  participant->SetPlayerCar(car);
  car->SetPlayer(participant.get());
  return participant;
}

void SingletonGameManager::DestroyParticipant(std::unique_ptr<Player>& _participant)
{
  if (_participant == nullptr)
  {
    return;
  }
  if (PlayerCar* car = _participant->GetPlayerCar())
  {
    Platform::Object::Destroy(&car->gameObject());
  }
  // The seat is cleared before the participant is freed; otherwise Update would go on adding
  // points through a dangling pointer.
  if (m_cannonPlayer == _participant.get())
  {
    m_cannonPlayer = nullptr;
  }
  _participant.reset();
}

PlayerSettings SingletonGameManager::SavedPlayerSettings() const
{
  const RaceProgress::Upgrades upgrades = RaceProgress::UpgradeLevels();
  return PlayerSettings(RaceProgress::PlayerName(), RaceProgress::SelectedCarModel(), upgrades.CannonBallSize,
                        upgrades.CarSpeed, upgrades.BoostSpeed, true);
}

void SingletonGameManager::SpawnPlayer()
{
  // A leftover player is removed first, so its car does not stay behind in the scene.
  if (!DebugUtils::Assert(m_player == nullptr, "Player already Spawn", this))
  {
    DestroyParticipant(m_player);
  }
  SpawnPoint* point = m_playerSpawnPoint.Get();
  // Without a spawn point m_player stays null, which is why the rest of the race checks it before
  // use.
  if (point == nullptr)
  {
    return;
  }
  const PlayerSettings settings = SavedPlayerSettings();
  m_player = Spawn(settings, *point, true);
  if (PlayerCar* car = m_player->GetPlayerCar())
  {
    car->ShowName(false, false);
  }
  GlobalEvents::OnSignalGamePlayerSpawned.Invoke(m_player.get());
  m_gameStats.CarModel = settings.CarModel;
}

// The signal's model is ignored because SpawnPlayer reads the selected model from the progress
// record again. The player is rebuilt as a whole, not just the car, so the scores must be told
// about the new object.
void SingletonGameManager::OnSelectedCarModelChanged(const eCarModels& /*_model*/)
{
  Player* previous = m_player.get();
  DestroyParticipant(m_player);
  SpawnPlayer();
  m_scores.Replace(previous, m_player.get());
}

// ---------------------------------------------------------------- start of the race

void SingletonGameManager::AskStartFromLauncher()
{
  DebugUtils::Assert(m_gameState == eGameState::PressPlayToStart,
                     StateMessage("Can't ask start from launcher", m_gameState), this);
  SetGameState(eGameState::StartFromLauncherQuestion);
}

void SingletonGameManager::SetStarting()
{
  // The state must be set first, as StartSpawningEnemies asserts that it is Starting.
  SetGameState(eGameState::Starting);
  ThreadsHelpers::Execute(
      this, [this] { StartSpawningEnemies(); }, 0.0F, ThreadsHelpers::eActionIfInactive::EXECUTE);
}

void SingletonGameManager::StartSpawningEnemies()
{
  DebugUtils::Assert(m_gameState == eGameState::Starting, StateMessage("Can't start timer", m_gameState), this);
  if (m_player != nullptr)
  {
    // The name was copied into the settings when the player was spawned and may have changed
    // since, so it is read again and the label refreshed before it is shown.
    m_player->Settings.PlayerName = RaceProgress::PlayerName();
    if (PlayerCar* car = m_player->GetPlayerCar())
    {
      car->RefreshName();
      car->ShowName(true, false);
    }
  }
  SetGameState(eGameState::FindingPlayers);
  SpawnEnemies();
}

void SingletonGameManager::SpawnEnemies()
{
  m_enemies.clear();
  // Shuffling the indices picks spawn points at random without using one twice. With 5 points, a
  // limit of 3 and the order 3, 0, 4, 1, 2, the cars go to points 3, 0 and 4.
  std::vector<int> order(m_aiCarSpawnPoints.size());
  std::iota(order.begin(), order.end(), 0);
  MathHelpers::Shuffle(order);
  const int count = std::min(static_cast<int>(m_aiCarSpawnPoints.size()), RaceSettings::Get().MaxAICars);
  for (int i = 0; i < count; ++i)
  {
    const int spawnIndex = order[static_cast<size_t>(i)];
    // spawnIndex is captured by value, since the order vector is gone by the time the delayed call
    // runs.
    ThreadsHelpers::Execute(
        this, [this, spawnIndex] { SpawnEnemy(spawnIndex); }, EnemySpawnSchedule::SpawnDelay(i),
        ThreadsHelpers::eActionIfInactive::EXECUTE);
  }
  // InitScores enters just the enemies that exist when it runs, so this delay must stay longer
  // than that of the last spawn. With no enemies to spawn the countdown is still scheduled.
  ThreadsHelpers::Execute(
      this, [this] { FinishSpawningEnemies(); }, EnemySpawnSchedule::CountdownDelay(count),
      ThreadsHelpers::eActionIfInactive::EXECUTE);
}

void SingletonGameManager::SpawnEnemy(int _spawnIndex)
{
  // The call runs later than the index was chosen, so the index is checked again against the list.
  // A missing point means one enemy fewer, not a stopped race.
  if (_spawnIndex < 0 || _spawnIndex >= static_cast<int>(m_aiCarSpawnPoints.size()))
  {
    return;
  }
  SpawnPoint* point = m_aiCarSpawnPoints[static_cast<size_t>(_spawnIndex)].Get();
  if (point == nullptr)
  {
    return;
  }
  const GameSettingsFields& settings = RaceSettings::Get();
  const RaceProgress::Upgrades upgrades = RaceProgress::UpgradeLevels();
  // Speed and boost are drawn from the player's own upgrade levels, while the cannon ball level
  // passed below is fixed at 1.
  const int speed = EnemySpawnSchedule::DrawUpgradeLevel(upgrades.CarSpeed);
  const int boost = EnemySpawnSchedule::DrawUpgradeLevel(upgrades.BoostSpeed);
  const eCarModels model = RaceSettings::GetCarModelCompatible(eCarModels::NONE);
  const CarModelInfo* info = RaceSettings::GetCarModelInfo(model);
  const bool vipModel = info != nullptr && info->CarModelInfoUnlock != nullptr &&
                        info->CarModelInfoUnlock->CarModelUnlockType == eCarModelUnlockType::VIP;
  // A model that is unlocked through VIP makes its driver a VIP whatever the random draw says, so
  // the car and the status agree.
  const bool vip = MathHelpers::GetRandomProbability(settings.ProbEnemyVIP) || vipModel;
  const SingletonNameGenerator* names = SingletonNameGenerator::TryGet();
  std::string name = names != nullptr ? names->GetRandomName(settings.NameMaxLength) : std::string("UNKNOWN");
  const PlayerSettings enemySettings(std::move(name), model, 1, speed, boost, vip);
  std::unique_ptr<Player> enemy = Spawn(enemySettings, *point, false);
  if (PlayerCar* car = enemy->GetPlayerCar())
  {
    car->ShowName(true, false);
  }
  // An enemy without a car is kept too and takes part in the scores. Moving the unique_ptr does
  // not move the Player, so the pointer its car holds stays valid as the vector grows.
  m_enemies.push_back(std::move(enemy));
}

void SingletonGameManager::FinishSpawningEnemies()
{
  // The scores are reset and the leaderboard announced before the countdown state, so its
  // listeners find them ready.
  InitScores();
  SetGameState(eGameState::ThreeTwoOne);
}

void SingletonGameManager::InitScores()
{
  std::vector<Player*> participants;
  if (m_player != nullptr)
  {
    participants.push_back(m_player.get());
  }
  for (const auto& enemy : m_enemies)
  {
    participants.push_back(enemy.get());
  }
  m_scores.Reset(participants);
  RefreshLeaderboard();
  // Rewards are cleared with the scores, so a race that ends without a podium place leaves none
  // behind.
  m_coinReward = 0;
  m_keyReward = false;
}

void SingletonGameManager::RefreshLeaderboard()
{
  const auto& slots = m_scores.Refresh();
  // The slots are copied into a member, so the list handed to listeners is separate from the one
  // m_scores keeps.
  m_leaderboardSlots.assign(slots.begin(), slots.end());
  GlobalEvents::OnLeaderboardRefreshed.Invoke(m_leaderboardSlots);
}

int SingletonGameManager::GetCarScore(const Player* _player) const
{
  return m_scores.GetScore(const_cast<Player*>(_player));
}

float SingletonGameManager::CannonBallSize(const Player* _player) const
{
  const GameSettingsFields& settings = RaceSettings::Get();
  // No player counts as a multiplier of 1, which StartGame uses for the empty cannon. As an
  // example, a multiplier of 1.5 with a base of 2 and a factor of 0.5 gives a size of 1.5.
  const float multiplier = _player != nullptr ? _player->Settings.CannonBallSizeMultiplier : 1.0F;
  return multiplier * settings.CannonBallSizeBase * settings.CannonBallSizeToMultiply;
}

void SingletonGameManager::StartGame()
{
  DebugUtils::Assert(m_gameState == eGameState::ThreeTwoOne, StateMessage("Can't start game", m_gameState), this);
  m_clock.Start(RaceSettings::Get().GameTimeSec);
  if (CannonLauncher* cannon = m_cannonLauncher.Get())
  {
    cannon->SetDriver(nullptr, CannonBallSize(nullptr));
  }
  // Playing must be set before the PlayerReachedGoal call below, which ignores goals in any other
  // state.
  SetGameState(eGameState::Playing);
  if (PlayerCar* car = UserCar())
  {
    car->ShowName(false, false);
  }
  GlobalEvents::OnSignalGameTimeStarted.Invoke(true);
  // Starting from the launcher is treated as a goal reached at once, so seating, counting and
  // signals take the same path as during the race.
  if (m_startPlayerFromLauncher)
  {
    PlayerReachedGoal(m_player.get());
  }
}

// ---------------------------------------------------------------- the race

PlayerCar* SingletonGameManager::UserCar() const { return m_player != nullptr ? m_player->GetPlayerCar() : nullptr; }

bool SingletonGameManager::IsUserOnCannon() const
{
  return m_cannonPlayer != nullptr && m_cannonPlayer->IsUserControlled;
}

void SingletonGameManager::Update()
{
  if (!m_clock.IsRunning())
  {
    return;
  }
  const RaceClock::Tick tick = m_clock.Advance(SingletonTimeManager::DeltaTime(), m_cannonPlayer != nullptr);
  // Expiry is handled first and returns, so points that fall in the same tick are not added.
  if (tick.Expired)
  {
    GlobalEvents::OnSignalGameTimeStarted.Invoke(false);
    StartPodiumCeremony();
    return;
  }
  // The leaderboard is refreshed only when points were added, not on each frame.
  if (tick.Points > 0 && m_cannonPlayer != nullptr)
  {
    m_scores.AddScore(m_cannonPlayer, tick.Points);
    RefreshLeaderboard();
  }
}

void SingletonGameManager::PlayerReachedGoal(Player* _player)
{
  // Goals count only while the race is being played, so a car that arrives during the countdown or
  // the ceremony changes nothing.
  if (m_gameState != eGameState::Playing || _player == nullptr)
  {
    return;
  }
  if (_player->IsUserControlled)
  {
    ++m_gameStats.NumReachGoal;
    ShowEnemyNames(false, true);
    // This runs while m_cannonPlayer is still the previous holder, which lets the knock-out leave
    // that car out.
    KnockOutEnemiesPastMarker();
    SetInputMemory(_player, true);
  }
  // The previous holder must be sent away before SeatOnCannon overwrites the pointer to it.
  if (Player* displaced = m_cannonPlayer)
  {
    SendCannonPlayerToStart(*displaced);
  }
  SeatOnCannon(*_player);
}

void SingletonGameManager::ShowEnemyNames(bool _showName, bool _showIndicator) const
{
  for (const auto& enemy : m_enemies)
  {
    if (PlayerCar* car = enemy->GetPlayerCar())
    {
      car->ShowName(_showName, _showIndicator);
    }
  }
}

// The computer cars that got at least as far down the road as the marker when the player
// took the goal: knocked out, so that none of them reaches the goal straight after.
void SingletonGameManager::KnockOutEnemiesPastMarker() const
{
  const SingletonRoadSpline* road = SingletonRoadSpline::TryGet();
  const SpawnPoint* marker = m_maxDistanceDestroy.Get();
  if (road == nullptr)
  {
    return;
  }
  // Without a marker the threshold becomes 2.0, out of reach for a projection measured from 0 to
  // 1.
  const double markerPercent =
      marker != nullptr ? road->GetSplineProjectionPercent(marker->transform().position()) : 2.0;
  for (const auto& enemy : m_enemies)
  {
    PlayerCar* car = enemy->GetPlayerCar();
    // The car on the cannon is skipped because the caller sends it back to the start line right
    // afterwards.
    if (car != nullptr && enemy.get() != m_cannonPlayer &&
        road->GetSplineProjectionPercent(car->GetPosition()) >= markerPercent)
    {
      car->SetHit(false);
    }
  }
}

void SingletonGameManager::SendCannonPlayerToStart(Player& _displaced)
{
  // Undoes for the user what reaching the goal switched on: the input memory goes off, and the
  // enemies show names again instead of indicators.
  if (_displaced.IsUserControlled)
  {
    ++m_gameStats.NumRestartFromGoal;
    SetInputMemory(&_displaced, false);
    ShowEnemyNames(true, false);
  }
  if (PlayerCar* car = _displaced.GetPlayerCar())
  {
    car->PlaceOnStartLine();
    car->SetStart();
  }
  // m_cannonPlayer still names the displaced player here, so a listener that calls IsUserOnCannon
  // gets the answer from before the change.
  GlobalEvents::OnSignalGamePlayerResetToStart.Invoke(&_displaced);
}

void SingletonGameManager::SeatOnCannon(Player& _player)
{
  m_cannonPlayer = &_player;
  CannonLauncher* cannon = m_cannonLauncher.Get();
  PlayerCar* car = _player.GetPlayerCar();
  if (cannon != nullptr && car != nullptr && cannon->CarSeat() != nullptr)
  {
    car->PlaceOnCannon(*cannon->CarSeat());
  }
  if (cannon != nullptr)
  {
    // The driver is set even if the car could not be seated. A participant without a car gives the
    // cannon a null driver, as at the start of the race.
    cannon->SetDriver(car, CannonBallSize(&_player));
  }
  m_clock.ResetCannonTimer();
  // Sent last, when the seat, the driver and the cannon timer already belong to the new holder.
  GlobalEvents::OnSignalGamePlayerReachedGoal.Invoke(&_player);
}

// ---------------------------------------------------------------- the end

void SingletonGameManager::StartPodiumCeremony()
{
  // Leaving Playing first makes PlayerReachedGoal reject late arrivals, so the cannon does not
  // change hands during the ceremony.
  SetGameState(eGameState::Podium);
  Podium* podium = PlacePodium();
  // SeatTopThree reads the stored leaderboard, so it has to be brought up to date before that.
  RefreshLeaderboard();
  if (PlayerCar* car = UserCar())
  {
    car->ShowName(true, false);
  }
  const int position = SeatTopThree(podium);
  m_gameStats.Position = position;
  m_gameStats.Score = m_scores.GetScore(m_player.get());
  if (CannonLauncher* cannon = m_cannonLauncher.Get())
  {
    cannon->SwitchOff();
  }
  // DecideRewards fills in Win, so it must run before the record is handed over. End comes last,
  // when its listeners can read finished stats and rewards.
  DecideRewards(position);
  RaceProgress::SetLatestStats(m_gameStats);
  SetGameState(eGameState::End);
}

Podium* SingletonGameManager::PlacePodium()
{
  Podium* podium = nullptr;
  const std::string& path = RaceSettings::Get().PodiumPrefab;
  const Platform::Prefab* podiumTemplate = path.empty() ? nullptr : Platform::Resources::LoadPrefab(path);
  if (SpawnPoint* point = m_podiumSpawnPoint.Get(); point != nullptr && podiumTemplate != nullptr)
  {
    podium = podiumTemplate->Instantiate(&point->transform())->GetComponent<Podium>();
  }
  // The ceremony goes on without a podium: no car is placed, but positions and rewards are still
  // worked out.
  DebugUtils::Assert(podium != nullptr, "Podium instantiation error", this);
  return podium;
}

int SingletonGameManager::SeatTopThree(Podium* _podium)
{
  int position = 0;
  const auto& slots = m_scores.GetLeaderboard();
  // Filled slots come first, so the first empty one ends the loop. Slot k is place k + 1.
  for (size_t k = 0; k < slots.size() && slots[k] != nullptr; ++k)
  {
    Player* participant = slots[k];
    PlayerCar* car = participant->GetPlayerCar();
    Platform::Transform* place = _podium != nullptr ? _podium->GetPlace(static_cast<int>(k) + 1) : nullptr;
    if (car != nullptr && place != nullptr)
    {
      car->PlaceOnPodium(*place);
      if (CarModel* model = car->GetCarModel())
      {
        // Only the winner's car shows the boost particles; the call turns them off for the others.
        model->SetBoostParticle(k == 0);
      }
    }
    // If the player is in none of the slots the position stays 0, which DecideRewards treats as a
    // loss.
    if (participant == m_player.get())
    {
      position = static_cast<int>(k) + 1;
    }
  }
  return position;
}

// A place on the podium wins: the next level, a key, and the coins of the place (credited
// later by the level-end screen).
void SingletonGameManager::DecideRewards(int _position)
{
  m_gameStats.Win = _position >= 1 && _position <= 3;
  if (!m_gameStats.Win)
  {
    return;
  }
  if (SingletonFlowManager* flow = SingletonFlowManager::TryGet())
  {
    flow->IncreaseLevel();
  }
  // The key is credited right away by the next call, and the flag records it; the coins are only
  // stored in m_coinReward.
  m_keyReward = true;
  RaceProgress::AddKey();
  const GameSettingsFields& settings = RaceSettings::Get();
  const int coins[3] = {settings.CoinRewardPosition_1, settings.CoinRewardPosition_2, settings.CoinRewardPosition_3};
  // The early return above limits the position to 1 to 3, so the index stays within the array:
  // place 2 reads coins[1], which is CoinRewardPosition_2.
  m_coinReward = RaceSettings::GetCoinsReward(coins[_position - 1]);
}
}  // namespace Morvel
