// The headless race with the finale on the heaviest level (Level06: the longest road and
// the most hazards), as ratios measured in this one run:
//   game seconds raced per second of wall-clock time (how much faster than real time)
//   the cost of the race with the cannon firing as a ratio to the same race with the
//   cannon holding its fire (what balls, splats and the path preview add)
// and the number of pooled objects the pool had to make after the race started (every
// ball, dot, splat and coin should come from what was made at start-up: 0).
// Run: ./build/bench/bench_race_finale

#include <chrono>
#include <cstdio>

#include "core/DataStructuresHelpers.h"
#include "core/GlobalEvents.h"
#include "core/GlobalPool.h"
#include "core/Singleton.h"
#include "core/SingletonTimeManager.h"
#include "game/content/RaceSimulation.h"
#include "race/SingletonGameManager.h"
#include "race/finale/CannonLauncher.h"

namespace
{
using namespace Morvel;
using Clock = std::chrono::steady_clock;

constexpr int HEAVIEST_LEVEL = 11;  // the first progress level of Level06
constexpr int ROUNDS = 3;

struct RaceRun
{
  double seconds = 0.0;      // wall clock
  double gameSeconds = 0.0;  // raced
  int createdDuringRace = 0;
  int shots = 0;
};

int InstancesCreated()
{
  int total = 0;
  const GlobalPool* pool = GlobalPool::TryGet();
  if (pool == nullptr)
  {
    return 0;
  }
  for (const ePoolCategory category : DataStructuresHelpers::GetValues<ePoolCategory>())
  {
    for (int i = 0; i < pool->GetNumberSubCategoriesOf(category); ++i)
    {
      if (const PoolInstances* instances = pool->FindPool(pool->GetSubCategoryName(category, i)))
      {
        total += instances->NumInstancesCreated;
      }
    }
  }
  return total;
}

RaceRun Race(uint32_t _seed, bool _cannonFires)
{
  GlobalEvents::ResetForTests();
  SingletonTimeManager::ResetForTests();
  Singleton<>::ResetApplicationQuittingForTests();
  RaceRun run;
  {
    Platform::Engine engine;
    RaceSimulation::Options options;
    options.Level = HEAVIEST_LEVEL;
    options.Seed = _seed;
    RaceSimulation simulation(engine, options);
    if (!simulation.Boot())
    {
      std::fprintf(stderr, "level %d does not boot\n", HEAVIEST_LEVEL);
      return run;
    }
    const auto start = Clock::now();
    simulation.Frame();
    SingletonGameManager* race = SingletonGameManager::Get(false);
    if (!_cannonFires && race->GetCannonLauncher() != nullptr)
    {
      race->GetCannonLauncher()->m_shootDelay = 1e9F;
    }
    while (race->GameState() != eGameState::Playing && !simulation.OutOfTime())
    {
      simulation.Frame();
    }
    const int before = InstancesCreated();
    simulation.RunToEnd();
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.gameSeconds = Platform::Time::time();
    run.createdDuringRace = InstancesCreated() - before;
    run.shots = simulation.Report().Shots;
  }
  GlobalEvents::ResetForTests();
  Singleton<>::ResetApplicationQuittingForTests();
  return run;
}
}  // namespace

int main()
{
  DebugUtils::GlobalMinLogLevel = DebugUtils::eLogLevel::Error;
  double firing = 0.0;
  double silent = 0.0;
  double gameSeconds = 0.0;
  int created = 0;
  int shots = 0;
  for (int round = 0; round < ROUNDS; ++round)
  {
    // Interleaved, same seeds, so both sides see the same machine load.
    const RaceRun withCannon = Race(static_cast<uint32_t>(round + 1), true);
    const RaceRun withoutCannon = Race(static_cast<uint32_t>(round + 1), false);
    firing += withCannon.seconds;
    silent += withoutCannon.seconds;
    gameSeconds += withCannon.gameSeconds;
    created += withCannon.createdDuringRace;
    shots += withCannon.shots;
  }
  std::printf("race_finale: Level06, %d races of each kind, %d balls fired\n", ROUNDS, shots);
  std::printf("  game seconds per wall second (with the finale): %.1fx real time\n", gameSeconds / firing);
  std::printf("  race with the cannon firing / cannon silent:   %.2f\n", firing / silent);
  std::printf("  pooled objects made after the race started:    %d\n", created);
  return created == 0 ? 0 : 1;
}
