#include "race/SingletonGameManager.h"

#include <algorithm>
#include <numeric>

#include "core/GlobalEvents.h"
#include "core/MathHelpers.h"
#include "core/SingletonTimeManager.h"
#include "core/ThreadsHelpers.h"
#include "flow/SingletonFlowManager.h"
#include "platform/render/RenderSettings.h"
#include "race/RaceProgress.h"
#include "race/RaceSettings.h"
#include "race/SingletonCarFactory.h"
#include "race/SingletonNameGenerator.h"
#include "race/SingletonRoadSpline.h"
#include "race/SingletonWeatherController.h"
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
}  // namespace

void SingletonGameManager::OnEnable()
{
  GlobalEvents::OnSignalSelectedCarModelChanged.Register(
      SignalDelegate<eCarModels>::Bind<&SingletonGameManager::OnSelectedCarModelChanged>(this));
}

void SingletonGameManager::OnDisable()
{
  GlobalEvents::OnSignalSelectedCarModelChanged.Unregister(
      SignalDelegate<eCarModels>::Bind<&SingletonGameManager::OnSelectedCarModelChanged>(this));
}

void SingletonGameManager::OnStart()
{
  InitLevel();
  SpawnPlayer();
  SetGameState(eGameState::PressPlayToStart);
  if (PlayerCar* car = m_player != nullptr ? m_player->GetPlayerCar() : nullptr)
  {
    if (CarInput3D* input = car->GetCarInput3D())
    {
      input->SetMemory(false);
    }
  }
}

void SingletonGameManager::SetGameState(eGameState _state)
{
  if (_state == m_gameState)
  {
    return;
  }
  m_gameState = _state;
  GlobalEvents::OnSignalGameStateChange.Invoke(_state);
}

// ---------------------------------------------------------------- level set-up

void SingletonGameManager::InitLevel()
{
  m_gameStats = Morvel::GameStats{};
  const SingletonFlowManager* flow = SingletonFlowManager::TryGet();
  m_gameStats.Level = flow != nullptr ? flow->CurrentLevel() : RaceProgress::Level();
  ReadSpawnPoints();
  const int perType = std::max(1, RaceSettings::Get().m_numLevelsForEachType);
  const int subLevel = ((RaceProgress::Level() - 1) % perType + perType) % perType;
  ApplyModifiers(subLevel);
  if (SingletonRoadSpline* road = SingletonRoadSpline::TryGet())
  {
    road->SelectRoadMaterial(subLevel);
  }
  PlaceCannon();
  if (CannonLauncher* cannon = m_cannonLauncher.Get())
  {
    m_gameStats.CannonBallType = cannon->SelectRandomCannonBallType();
  }
  if (MathHelpers::GetRandomProbability(RaceSettings::Get().ProbStartFromSidePos))
  {
    SwapPlayerStartWithSide();
  }
}

void SingletonGameManager::ReadSpawnPoints()
{
  m_aiCarSpawnPoints.clear();
  for (SpawnPoint* point : Platform::Engine::Current().FindObjectsOfType<SpawnPoint>())
  {
    if (!point->IsActiveAndEnabled())
    {
      continue;
    }
    const auto assign = [&](Platform::Ref<SpawnPoint>& _slot, const char* _message)
    {
      DebugUtils::Assert(!_slot, _message, this);
      _slot = point;
    };
    switch (point->SpawnPointType)
    {
      case eSpawnPointType::AICar:
        m_aiCarSpawnPoints.emplace_back(point);
        break;
      case eSpawnPointType::PlayerCar:
        assign(m_playerSpawnPoint, "Player spawn already assigned");
        break;
      case eSpawnPointType::Cannon:
        assign(m_cannonSpawnPoint, "Cannon spawn already assigned");
        break;
      case eSpawnPointType::Podium:
        assign(m_podiumSpawnPoint, "Podium spawn already assigned");
        break;
      case eSpawnPointType::MaxDistanceDestroy:
        assign(m_maxDistanceDestroy, "MaxDistanceDestroy spawn already assigned");
        break;
      case eSpawnPointType::None:
        break;
    }
  }
  DebugUtils::Assert(static_cast<bool>(m_playerSpawnPoint), "Player spawn not assigned", this);
  DebugUtils::Assert(static_cast<bool>(m_cannonSpawnPoint), "Cannon spawn not assigned", this);
  DebugUtils::Assert(static_cast<bool>(m_podiumSpawnPoint), "Podium spawn not assigned", this);
  DebugUtils::Assert(static_cast<bool>(m_maxDistanceDestroy), "MaxDistanceDestroy spawn not assigned", this);
}

void SingletonGameManager::ApplyModifiers(int _subLevel)
{
  for (size_t i = 0; i < m_modifiers.size(); ++i)
  {
    if (Platform::GameObject* object = m_modifiers[i].ObjectToActivate.Get())
    {
      object->SetActive(static_cast<int>(i) == _subLevel);
    }
  }
  if (_subLevel < 0 || _subLevel >= static_cast<int>(m_modifiers.size()))
  {
    DebugUtils::LogError("No look for sub-level " + std::to_string(_subLevel), this);
    return;
  }
  m_activeLook = m_modifiers[static_cast<size_t>(_subLevel)];
  Platform::RenderSettings::SetAmbientLight(m_activeLook->AmbientLightColor);
  const SkyDefinition& sky = m_activeLook->SkyboxesMaterials;
  Platform::RenderSettings::SetSkybox(Platform::Material::SkyGradient(sky.Name, sky.Top, sky.Horizon, sky.Bottom));
  if (SingletonWeatherController* weather = SingletonWeatherController::TryGet())
  {
    weather->SetWeatherType(m_activeLook->WeatherType);
  }
}

void SingletonGameManager::PlaceCannon()
{
  SpawnPoint* point = m_cannonSpawnPoint.Get();
  const std::string& path = RaceSettings::Get().CannonPrefab;
  const Platform::Prefab* cannon = path.empty() ? nullptr : Platform::Resources::LoadPrefab(path);
  Platform::GameObject* placed =
      (point != nullptr && cannon != nullptr) ? cannon->Instantiate(&point->transform()) : nullptr;
  m_cannonLauncher = placed != nullptr ? placed->GetComponent<CannonLauncher>() : nullptr;
  DebugUtils::Assert(static_cast<bool>(m_cannonLauncher), "Cannon launcher instantiation error", this);
}

void SingletonGameManager::SwapPlayerStartWithSide()
{
  if (m_aiCarSpawnPoints.empty() || !m_playerSpawnPoint)
  {
    return;
  }
  const auto index = static_cast<size_t>(MathHelpers::GetRandomInt(static_cast<int>(m_aiCarSpawnPoints.size())));
  const Platform::Ref<SpawnPoint> side = m_aiCarSpawnPoints[index];
  m_aiCarSpawnPoints.erase(m_aiCarSpawnPoints.begin() + static_cast<std::ptrdiff_t>(index));
  m_aiCarSpawnPoints.push_back(m_playerSpawnPoint);
  m_playerSpawnPoint = side;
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
  if (!DebugUtils::Assert(m_player == nullptr, "Player already Spawn", this))
  {
    DestroyParticipant(m_player);
  }
  SpawnPoint* point = m_playerSpawnPoint.Get();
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
  SetGameState(eGameState::Starting);
  ThreadsHelpers::Execute(
      this, [this] { StartSpawningEnemies(); }, 0.0F, ThreadsHelpers::eActionIfInactive::EXECUTE);
}

void SingletonGameManager::StartSpawningEnemies()
{
  DebugUtils::Assert(m_gameState == eGameState::Starting, StateMessage("Can't start timer", m_gameState), this);
  if (m_player != nullptr)
  {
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
  std::vector<int> order(m_aiCarSpawnPoints.size());
  std::iota(order.begin(), order.end(), 0);
  MathHelpers::Shuffle(order);
  const int count = std::min(static_cast<int>(m_aiCarSpawnPoints.size()), RaceSettings::Get().MaxAICars);
  for (int i = 0; i < count; ++i)
  {
    const int spawnIndex = order[static_cast<size_t>(i)];
    ThreadsHelpers::Execute(
        this, [this, spawnIndex] { SpawnEnemy(spawnIndex); }, EnemySpawnSchedule::SpawnDelay(i),
        ThreadsHelpers::eActionIfInactive::EXECUTE);
  }
  ThreadsHelpers::Execute(
      this, [this] { FinishSpawningEnemies(); }, EnemySpawnSchedule::CountdownDelay(count),
      ThreadsHelpers::eActionIfInactive::EXECUTE);
}

void SingletonGameManager::SpawnEnemy(int _spawnIndex)
{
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
  const int speed = EnemySpawnSchedule::DrawUpgradeLevel(upgrades.CarSpeed);
  const int boost = EnemySpawnSchedule::DrawUpgradeLevel(upgrades.BoostSpeed);
  const eCarModels model = RaceSettings::GetCarModelCompatible(eCarModels::NONE);
  const CarModelInfo* info = RaceSettings::GetCarModelInfo(model);
  const bool vipModel = info != nullptr && info->CarModelInfoUnlock != nullptr &&
                        info->CarModelInfoUnlock->CarModelUnlockType == eCarModelUnlockType::VIP;
  const bool vip = MathHelpers::GetRandomProbability(settings.ProbEnemyVIP) || vipModel;
  const SingletonNameGenerator* names = SingletonNameGenerator::TryGet();
  std::string name = names != nullptr ? names->GetRandomName(settings.NameMaxLength) : std::string("UNKNOWN");
  const PlayerSettings enemySettings(std::move(name), model, 1, speed, boost, vip);
  std::unique_ptr<Player> enemy = Spawn(enemySettings, *point, false);
  if (PlayerCar* car = enemy->GetPlayerCar())
  {
    car->ShowName(true, false);
  }
  m_enemies.push_back(std::move(enemy));
}

void SingletonGameManager::FinishSpawningEnemies()
{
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
  m_coinReward = 0;
  m_keyReward = false;
}

void SingletonGameManager::RefreshLeaderboard()
{
  const auto& slots = m_scores.Refresh();
  GlobalEvents::OnLeaderboardRefreshed.Invoke(std::vector<Player*>(slots.begin(), slots.end()));
}

int SingletonGameManager::GetCarScore(const Player* _player) const
{
  return m_scores.GetScore(const_cast<Player*>(_player));
}

float SingletonGameManager::CannonBallSize(const Player* _player) const
{
  const GameSettingsFields& settings = RaceSettings::Get();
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
  SetGameState(eGameState::Playing);
  if (PlayerCar* car = m_player != nullptr ? m_player->GetPlayerCar() : nullptr)
  {
    car->ShowName(false, false);
  }
  GlobalEvents::OnSignalGameTimeStarted.Invoke(true);
  if (m_startPlayerFromLauncher)
  {
    PlayerReachedGoal(m_player.get());
  }
}

// ---------------------------------------------------------------- the race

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
  if (tick.Expired)
  {
    GlobalEvents::OnSignalGameTimeStarted.Invoke(false);
    StartPodiumCeremony();
    return;
  }
  if (tick.Points > 0 && m_cannonPlayer != nullptr)
  {
    m_scores.AddScore(m_cannonPlayer, tick.Points);
    RefreshLeaderboard();
  }
}

void SingletonGameManager::PlayerReachedGoal(Player* _player)
{
  if (m_gameState != eGameState::Playing || _player == nullptr)
  {
    return;
  }
  if (_player->IsUserControlled)
  {
    ++m_gameStats.NumReachGoal;
    const SingletonRoadSpline* road = SingletonRoadSpline::TryGet();
    const SpawnPoint* marker = m_maxDistanceDestroy.Get();
    const double markerPercent =
        (road != nullptr && marker != nullptr) ? road->GetSplineProjectionPercent(marker->transform().position()) : 2.0;
    for (const auto& enemy : m_enemies)
    {
      PlayerCar* car = enemy->GetPlayerCar();
      if (car == nullptr)
      {
        continue;
      }
      car->ShowName(false, true);
      if (enemy.get() != m_cannonPlayer && road != nullptr &&
          road->GetSplineProjectionPercent(car->GetPosition()) >= markerPercent)
      {
        car->SetHit(false);
      }
    }
    if (PlayerCar* car = _player->GetPlayerCar(); car != nullptr && car->GetCarInput3D() != nullptr)
    {
      car->GetCarInput3D()->SetMemory(true);
    }
  }
  if (Player* displaced = m_cannonPlayer)
  {
    if (displaced->IsUserControlled)
    {
      ++m_gameStats.NumRestartFromGoal;
      if (PlayerCar* car = displaced->GetPlayerCar(); car != nullptr && car->GetCarInput3D() != nullptr)
      {
        car->GetCarInput3D()->SetMemory(false);
      }
      for (const auto& enemy : m_enemies)
      {
        if (PlayerCar* car = enemy->GetPlayerCar())
        {
          car->ShowName(true, false);
        }
      }
    }
    if (PlayerCar* car = displaced->GetPlayerCar())
    {
      car->PlaceOnStartLine();
      car->SetStart();
    }
    GlobalEvents::OnSignalGamePlayerResetToStart.Invoke(displaced);
  }
  m_cannonPlayer = _player;
  CannonLauncher* cannon = m_cannonLauncher.Get();
  PlayerCar* car = _player->GetPlayerCar();
  if (cannon != nullptr && car != nullptr && cannon->CarSeat() != nullptr)
  {
    car->PlaceOnCannon(*cannon->CarSeat());
  }
  if (cannon != nullptr)
  {
    cannon->SetDriver(car, CannonBallSize(_player));
  }
  m_clock.ResetCannonTimer();
  GlobalEvents::OnSignalGamePlayerReachedGoal.Invoke(_player);
}

// ---------------------------------------------------------------- the end

void SingletonGameManager::StartPodiumCeremony()
{
  SetGameState(eGameState::Podium);
  Podium* podium = nullptr;
  const std::string& path = RaceSettings::Get().PodiumPrefab;
  const Platform::Prefab* podiumTemplate = path.empty() ? nullptr : Platform::Resources::LoadPrefab(path);
  if (SpawnPoint* point = m_podiumSpawnPoint.Get(); point != nullptr && podiumTemplate != nullptr)
  {
    podium = podiumTemplate->Instantiate(&point->transform())->GetComponent<Podium>();
  }
  DebugUtils::Assert(podium != nullptr, "Podium instantiation error", this);

  RefreshLeaderboard();
  if (PlayerCar* car = m_player != nullptr ? m_player->GetPlayerCar() : nullptr)
  {
    car->ShowName(true, false);
  }
  int position = 0;
  const auto& slots = m_scores.GetLeaderboard();
  for (size_t k = 0; k < slots.size() && slots[k] != nullptr; ++k)
  {
    Player* participant = slots[k];
    PlayerCar* car = participant->GetPlayerCar();
    Platform::Transform* place = podium != nullptr ? podium->GetPlace(static_cast<int>(k) + 1) : nullptr;
    if (car != nullptr && place != nullptr)
    {
      car->PlaceOnPodium(*place);
      if (CarModel* model = car->GetCarModel())
      {
        model->SetBoostParticle(k == 0);
      }
    }
    if (participant == m_player.get())
    {
      position = static_cast<int>(k) + 1;
    }
  }
  m_gameStats.Position = position;
  m_gameStats.Score = m_scores.GetScore(m_player.get());
  if (CannonLauncher* cannon = m_cannonLauncher.Get())
  {
    cannon->SwitchOff();
  }
  const GameSettingsFields& settings = RaceSettings::Get();
  m_gameStats.Win = position >= 1 && position <= 3;
  if (m_gameStats.Win)
  {
    if (SingletonFlowManager* flow = SingletonFlowManager::TryGet())
    {
      flow->IncreaseLevel();
    }
    m_keyReward = true;
    RaceProgress::AddKey();
    const int coins[3] = {settings.CoinRewardPosition_1, settings.CoinRewardPosition_2, settings.CoinRewardPosition_3};
    m_coinReward = RaceSettings::GetCoinsReward(coins[position - 1]);
  }
  RaceProgress::SetLatestStats(m_gameStats);
  SetGameState(eGameState::End);
}
}  // namespace Morvel
