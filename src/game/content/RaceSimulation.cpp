/*
 * Plays one race without a person at the controls and reports how it went. Boot seeds the random
 * numbers, sets up the managers, checks the game data, prepares the save and loads the level's
 * scene; Frame or RunToEnd then steps the engine by a fixed time. A probe on a persistent object
 * listens to the race's signals, keeps the list of states and presses the start buttons when asked
 * to. Report gathers the result from the race manager and the probe, so it belongs before the race
 * is torn down.
 */
#include "game/content/RaceSimulation.h"

#include <optional>

#include "core/GlobalEvents.h"
#include "core/SingletonConsoleLogger.h"
#include "core/SingletonCoroutineExecutor.h"
#include "core/SingletonTimeManager.h"
#include "data/AtomicFile.h"
#include "data/DSGameProgress.h"
#include "data/MemoryFileSystem.h"
#include "data/SaveFileCodec.h"
#include "data/SingletonGamePlayerSave.h"
#include "data/SingletonGameStats.h"
#include "data/eScenes.h"
#include "flow/SingletonFlowManager.h"
#include "game/GameDataCheck.h"
#include "game/scenes/LevelScene.h"
#include "race/SingletonGameManager.h"
#include "race/SingletonGameSettings.h"
#include "race/cars/PlayerCar.h"
#include "race/drivers/CarInput3D_Autopilot.h"
#include "race/finale/CannonLauncher.h"
#include "race/obstacles/SingletonSplatManager.h"

namespace Morvel
{
// Lives on a persistent object beside the race: hears the race's signals, records the
// states and plays the part of the player's finger on the start screen.
class RaceSimulation::Probe final : public Platform::Component
{
 public:
  Options options;
  double levelStart = 0.0;
  bool levelStarted = false;
  std::vector<RaceReport::StateChange> states;
  // Game time at which the countdown is over; empty while no start is pending.
  std::optional<double> startGameAt;
  bool pressPlay = false;
  bool ended = false;

  void OnEnable() override
  {
    GlobalEvents::OnSignalGameStateChange.Register(SignalDelegate<eGameState>::Bind<&Probe::OnState>(this));
    GlobalEvents::OnSignalGamePlayerSpawned.Register(SignalDelegate<Player*>::Bind<&Probe::OnPlayerSpawned>(this));
  }
  void OnDisable() override
  {
    // The same method and object are bound as on registering, so that the delegate matches the one
    // to be removed.
    GlobalEvents::OnSignalGameStateChange.Unregister(SignalDelegate<eGameState>::Bind<&Probe::OnState>(this));
    GlobalEvents::OnSignalGamePlayerSpawned.Unregister(SignalDelegate<Player*>::Bind<&Probe::OnPlayerSpawned>(this));
  }

  void OnState(const eGameState& _state)
  {
    if (!levelStarted)
    {
      // The race manager enters its first state in the level's first frame.
      levelStarted = true;
      levelStart = Platform::Time::time();
    }
    // Times are stored relative to the level's start, so the first state is recorded at 0.
    states.push_back({ToString(_state), Platform::Time::time() - levelStart});
    if (!options.AutoStart)
    {
      return;
    }
    if (_state == eGameState::PressPlayToStart)
    {
      // Just noted here and acted on in Update, so the race is not told to change state from
      // inside its own state signal.
      pressPlay = true;
    }
    else if (_state == eGameState::ThreeTwoOne)
    {
      startGameAt = Platform::Time::time() + options.CountdownSeconds;
    }
    // Once set it stays set, even if another state follows.
    ended = ended || _state == eGameState::End;
  }

  void OnPlayerSpawned(Player* const& _player)
  {
    PlayerCar* car = _player != nullptr ? _player->GetPlayerCar() : nullptr;
    if (car == nullptr)
    {
      return;
    }
    if (options.Autopilot)
    {
      // The autopilot is in place before the caller's hook runs, so the hook sees the car as it
      // will be driven and can still change its input.
      auto* autopilot = car->gameObject().AddComponent<CarInput3D_Autopilot>();
      autopilot->SetCar(car);
      car->SetCarInput3D(autopilot);
    }
    if (options.OnUserCarSpawned)
    {
      options.OnUserCarSpawned(*car);
    }
  }

  // The start screen's Play and the countdown's end, each in its own frame, as the
  // screens would call them.
  void Update() override
  {
    SingletonGameManager* race = SingletonGameManager::TryGet();
    if (race == nullptr)
    {
      // A pending press or start is kept until there is a race manager to receive it.
      return;
    }
    if (pressPlay)
    {
      pressPlay = false;
      race->SetStarting();
    }
    // Summed frame times can land a hair under the target; without the small tolerance the start
    // would slip by a whole frame. With a countdown of 3 begun at 2.0, the race starts in the
    // first update at about 5.0.
    if (startGameAt && Platform::Time::time() >= *startGameAt - 1e-6)
    {
      // Cleared before the call, so that a new countdown set during StartGame would not be wiped
      // out.
      startGameAt.reset();
      race->StartGame();
    }
  }
};

namespace
{
// A manager that already exists is kept, so booting in an engine that has some of them does not
// create seconds.
template <class T>
void EnsureManager(Platform::GameObject& _host)
{
  if (!T::Exists() && Platform::Engine::Current().FindObjectOfType<T>() == nullptr)
  {
    _host.AddComponent<T>();
  }
}
}  // namespace

RaceSimulation::RaceSimulation(Platform::Engine& _engine, Options _options) : m_engine(_engine), m_options(_options) {}

RaceSimulation::~RaceSimulation() = default;

// The order is the point: choose the folder, place the starting save, read what is there, and then
// wake the owner, which loads it. Raising the level comes last, because it needs the loaded
// progress.
void RaceSimulation::BootSave(Platform::GameObject& _boot)
{
  if (Platform::Engine::Current().FindObjectOfType<PlayerSave>() != nullptr)
  {
    // A save owner that is already there is left alone: no starting save is placed and no found
    // save is read.
    return;
  }
  if (m_options.UseSaveFile)
  {
    // What this run stores (last played, next reward) is read back by real runs: it
    // must carry today's date, not the fixed date the manual clock starts at.
    if (auto* manual = dynamic_cast<Platform::ManualClock*>(&m_engine.Clock()))
    {
      manual->FollowSystemCalendar(true);
    }
  }
  // Made inactive so that the file system is in place before the save owner wakes and loads.
  Platform::GameObject* holder = Platform::GameObject::Create("PlayerSave", &_boot.transform());
  holder->SetActive(false);
  auto* save = holder->AddComponent<SingletonGamePlayerSave>();
  // One folder for the process, emptied for each race: it must outlive every save owner
  // that may still write into it while the engine shuts down.
  static MemoryFileSystem memoryFolder;
  if (!m_options.UseSaveFile)
  {
    memoryFolder.Clear();
    save->SetFileSystem(&memoryFolder);
  }
  // Used just for the look at the file below. It is not handed to the save owner, so it may end
  // with this method.
  PosixFileSystem realFolder;
  IFileSystem& folder = m_options.UseSaveFile ? static_cast<IFileSystem&>(realFolder) : memoryFolder;
  if (!m_options.UseSaveFile && m_options.StartingSave)
  {
    PlaceStartingSave(folder, save->GetPath());
  }
  // Read before the owner wakes and before the level is raised, so it shows the save as the run
  // found it, including a starting save placed just above.
  m_foundSave = ReadFoundSave(folder, save->GetPath());
  holder->SetActive(true);
  DSGameProgress* progress = save->Get<DSGameProgress>();
  if (progress == nullptr)
  {
    return;
  }
  // Playing level N as a player at level N would: the progress record says N.
  progress->RaiseLevelTo(m_options.Level);
  // If the record says 12 and level 5 is asked for, level 5 is still played and the mismatch is
  // only warned about.
  if (progress->Level() != m_options.Level)
  {
    Platform::Console::Warning("The save is at level " + std::to_string(progress->Level()) + "; the race plays level " +
                               std::to_string(m_options.Level));
  }
}

void RaceSimulation::PlaceStartingSave(IFileSystem& _folder, const std::string& _path) const
{
  const std::optional<std::string> bytes = SaveFileCodec::Encode(*m_options.StartingSave);
  std::string error;
  // A failed encoding skips the write and leaves the error text empty, which is why the message
  // picks its own words for that case. The race goes on without the starting save.
  if (!bytes || !AtomicFile::Replace(_folder, _path, *bytes, error))
  {
    Platform::Console::Error("The race's starting save could not be put in place: " +
                             (bytes ? error : std::string("the cipher failed")));
  }
}

// A file that is missing, cannot be read or does not decode gives the same empty result; callers
// cannot tell these apart.
std::optional<nlohmann::ordered_json> RaceSimulation::ReadFoundSave(IFileSystem& _folder, const std::string& _path)
{
  std::string bytes;
  if (!_folder.Exists(_path) || _folder.ReadFile(_path, bytes) != 0)
  {
    return std::nullopt;
  }
  SaveFileCodec::Decoded decoded = SaveFileCodec::Decode(bytes);
  if (decoded.status != SaveFileCodec::eDecodeStatus::Ok)
  {
    return std::nullopt;
  }
  // The save is a member of a local, which the language does not move by itself on return, so the
  // move is spelled out to avoid a deep copy.
  return std::move(decoded.save);
}

std::optional<std::string> RaceSimulation::FinishSave()
{
  PlayerSave* save = Singleton<PlayerSave>::TryGet();
  if (save == nullptr)
  {
    // A missing owner is returned as text, so it is not mistaken for an empty result.
    return std::string("the race had no save owner");
  }
  // What quitting would write, written now, so that its outcome can be told.
  return save->FlushBeforeExit();
}

bool RaceSimulation::Boot()
{
  // Seeded before the managers and the scene are made, so that their random draws repeat for the
  // same seed.
  Platform::Random::InitState(m_options.Seed);
  Platform::GameObject* boot = Platform::GameObject::Create("RaceBoot");
  // The scene load further down must not take the managers and the probe away.
  m_engine.MarkPersistent(*boot);
  EnsureManager<SingletonConsoleLogger>(*boot);  // log lines reach stderr
  EnsureManager<SingletonCoroutineExecutor>(*boot);
  EnsureManager<SingletonTimeManager>(*boot);
  EnsureManager<SingletonFlowManager>(*boot);
  EnsureManager<SingletonGameSettings>(*boot);
  EnsureManager<SingletonGameStats>(*boot);
  // Before the save is touched: data that cannot be played must not raise its level.
  if (const SingletonGameSettings* checked = Platform::Engine::Current().FindObjectOfType<SingletonGameSettings>())
  {
    m_dataFaults = GameDataCheck::Faults(*checked);
  }
  if (!m_dataFaults.empty())
  {
    return false;
  }
  BootSave(*boot);
  if (SingletonFlowManager* flow = Platform::Engine::Current().FindObjectOfType<SingletonFlowManager>())
  {
    // The level is loaded here, not by the flow's boot sequence.
    flow->m_bootOnStart = false;
    flow->SetCurrentLevel(m_options.Level);
  }
  // Added before the scene loads, so that its handlers are already registered when the race sends
  // its first signals. The options can follow a line later because enabling does not read them.
  auto* probe = boot->AddComponent<Probe>();
  probe->options = m_options;
  m_probe = probe;

  LevelScene::RegisterAll(m_engine.Scenes());
  const SingletonGameSettings* settings = Platform::Engine::Current().FindObjectOfType<SingletonGameSettings>();
  const LevelTypeDefinition* level = settings != nullptr ? settings->GetLevelTypeDefinition(m_options.Level) : nullptr;
  const std::string scene = level != nullptr ? SceneName(level->Scene) : std::string();
  // Both a level without a definition and a scene that is not registered end here, before anything
  // is loaded; the message names the scene in the second case.
  if (level == nullptr || !m_engine.Scenes().IsRegistered(scene))
  {
    Platform::Console::Error("No race scene for level " + std::to_string(m_options.Level) +
                             (level != nullptr ? " (scene [" + scene + "] is not built)" : std::string()));
    return false;
  }
  if (!m_engine.Scenes().LoadScene(scene))
  {
    return false;
  }
  if (m_options.OnLevelBuilt)
  {
    // The hook runs between loading and the first frame, so it can still change objects that have
    // not been updated yet.
    m_options.OnLevelBuilt();
  }
  // A provisional start for the time limit; the first state signal replaces it with its own time.
  probe->levelStart = Platform::Time::time();
  m_engine.StepFrame(m_options.FrameSeconds);
  return true;
}

void RaceSimulation::Frame() { m_engine.StepFrame(m_options.FrameSeconds); }

bool RaceSimulation::Ended() const
{
  const Probe* probe = m_probe.Get();
  return probe != nullptr && probe->ended;
}

// The limit counts game time from the level's start: with a start at 2 and a limit of 300 it is
// reached at 302. Without a probe it counts from 0.
bool RaceSimulation::OutOfTime() const
{
  const Probe* probe = m_probe.Get();
  return Platform::Time::time() >= (probe != nullptr ? probe->levelStart : 0.0) + m_options.MaxGameSeconds;
}

// False means that the time limit came first. The end is asked for again after the loop, so a race
// that ends in the very last frame still counts as ended.
bool RaceSimulation::RunToEnd()
{
  while (!Ended() && !OutOfTime())
  {
    Frame();
  }
  return Ended();
}

RaceReport RaceSimulation::Report() const
{
  const SingletonGameManager* race = SingletonGameManager::TryGet();
  // Without a race manager the report is left at its defaults, and level and seed are filled in
  // below either way.
  RaceReport report = race != nullptr ? ReportOf(*race, m_options.Level, m_options.Seed) : RaceReport{};
  report.Level = m_options.Level;
  report.Seed = m_options.Seed;
  if (const Probe* probe = m_probe.Get())
  {
    report.States = probe->states;
  }
  return report;
}

RaceReport RaceSimulation::ReportOf(const SingletonGameManager& _race, int _level, int64_t _seed)
{
  RaceReport report;
  report.Level = _level;
  report.Seed = _seed;
  report.AICars = static_cast<int>(_race.Enemies().size());
  for (const auto& [participant, score] : _race.Scores().Scores())
  {
    report.Participants.push_back({participant->Settings.PlayerName, participant->IsUserControlled, score});
  }
  for (const Player* slot : _race.Leaderboard())
  {
    // Empty slots are dropped and the names close up: first, empty, third gives a list of two.
    if (slot != nullptr)
    {
      report.Leaderboard.push_back(slot->Settings.PlayerName);
    }
  }
  const GameStats& stats = _race.GameStats();
  report.Position = stats.Position;
  report.Win = stats.Win;
  report.CoinReward = _race.CoinReward();
  report.KeyReward = _race.KeyReward();
  report.NumReachGoal = stats.NumReachGoal;
  report.NumRestartFromGoal = stats.NumRestartFromGoal;
  report.CannonBallType = stats.CannonBallType;
  // A level without a cannon leaves shots and hits at the report's defaults, and likewise the
  // splats below.
  if (const CannonLauncher* cannon = _race.GetCannonLauncher())
  {
    report.Shots = cannon->NumShots();
    report.CarHits = cannon->NumCarHits();
  }
  if (const SingletonSplatManager* splats = SingletonSplatManager::TryGet())
  {
    report.Splats = splats->NumSplats();
  }
  return report;
}
}  // namespace Morvel
