// cannonhill-corridor: plays seeded headless races (the autopilot drives the player's
// car, the cannon fires, every hazard moves) and watches every car against the road
// corridor: over the road, between its walls, under the barriers' tops.
//
//   cannonhill-corridor --level N [--level M ...] [--seed FIRST] [--races COUNT] [--limit SECONDS]
//
// One line per race on stdout: level, seed, the longest time any car spent outside the
// corridor, whether one ended the race outside, and how often the player's car reached
// the goal; a car that broke the rule is described on the next lines. A summary closes
// the output: per level, the races that broke the rule and the races in which the
// autopilot reached the goal.
//
// Exit codes: 0 every race kept its cars in the corridor, 1 bad command line, 2 a race
// did not run to its end, 3 a car spent longer than the limit outside or ended outside.

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include <CLI/CLI.hpp>

#include "core/GlobalEvents.h"
#include "core/Singleton.h"
#include "core/SingletonTimeManager.h"
#include "game/content/CorridorWatch.h"
#include "game/content/RaceSimulation.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/InputSystem.h"
#include "platform/ui/UISystem.h"

namespace
{
using namespace Morvel;

constexpr int EXIT_DONE = 0;
constexpr int EXIT_UNFINISHED = 2;
constexpr int EXIT_OUTSIDE = 3;

struct Outcome
{
  bool Finished = false;
  bool Broken = false;
  bool ReachedGoal = false;
};

// Each race on a fresh engine, as a fresh start of the game would play it.
Outcome PlayRace(int _level, uint32_t _seed, float _limit)
{
  GlobalEvents::ResetForTests();
  SingletonTimeManager::ResetForTests();
  Singleton<>::ResetApplicationQuittingForTests();
  Outcome outcome;
  CorridorWatch watch;
  int reachGoal = 0;
  {
    Platform::Engine engine;
    engine.AddSystem(std::make_unique<Platform::RenderSystem>(std::make_unique<Platform::NullRenderBackend>()));
    engine.AddSystem(std::make_unique<Platform::InputSystem>());
    Platform::UISystem::Of(engine);
    RaceSimulation::Options options;
    options.Level = _level;
    options.Seed = _seed;
    RaceSimulation race(engine, options);
    if (race.Boot())
    {
      while (!race.Ended() && !race.OutOfTime())
      {
        race.Frame();
        watch.Observe(options.FrameSeconds);
      }
      watch.Finish();
      outcome.Finished = race.Ended();
      reachGoal = race.Report().NumReachGoal;
    }
    engine.Quit();
  }
  outcome.ReachedGoal = reachGoal > 0;
  outcome.Broken = watch.LongestOutside() > _limit || watch.AnyEndedOutside();
  std::printf("level %d seed %u: longest outside %.2f s%s, player reached the goal %d time%s%s\n", _level, _seed,
              watch.LongestOutside(), watch.AnyEndedOutside() ? ", a car ended outside" : "", reachGoal,
              reachGoal == 1 ? "" : "s", outcome.Finished ? "" : ", DID NOT FINISH");
  if (outcome.Broken)
  {
    std::printf("%s", watch.Describe().c_str());
  }
  std::fflush(stdout);
  return outcome;
}
}  // namespace

int main(int _argc, char** _argv)
{
  Platform::Console::SetSink([](Platform::ConsoleLevel, std::string_view) {});
  CLI::App app{"Play seeded headless races and check that every car stays in the road corridor"};
  std::vector<int> levels;
  uint32_t firstSeed = 0;
  int races = 1;
  float limit = 2.0F;
  app.add_option("--level", levels, "Progress level to play (counted from 1); may be repeated")
      ->required()
      ->check(CLI::Range(1, 1000000));
  app.add_option("--seed", firstSeed, "Seed of the first race");
  app.add_option("--races", races, "Races per level, on consecutive seeds")->check(CLI::Range(1, 100000));
  app.add_option("--limit", limit, "Seconds a car may spend outside the corridor")->check(CLI::NonNegativeNumber);
  CLI11_PARSE(app, _argc, _argv);

  struct Tally
  {
    int Broken = 0;
    int ReachedGoal = 0;
    int Unfinished = 0;
  };
  std::map<int, Tally> tallies;
  for (const int level : levels)
  {
    Tally& tally = tallies[level];
    for (int i = 0; i < races; ++i)
    {
      const Outcome outcome = PlayRace(level, firstSeed + static_cast<uint32_t>(i), limit);
      tally.Broken += outcome.Broken ? 1 : 0;
      tally.ReachedGoal += outcome.ReachedGoal ? 1 : 0;
      tally.Unfinished += outcome.Finished ? 0 : 1;
    }
  }
  int exitCode = EXIT_DONE;
  for (const auto& [level, tally] : tallies)
  {
    std::printf("SUMMARY level %d: %d of %d races kept every car in the corridor; the player reached the goal in %d\n",
                level, races - tally.Broken, races, tally.ReachedGoal);
    if (tally.Unfinished > 0)
    {
      exitCode = EXIT_UNFINISHED;
    }
    else if (tally.Broken > 0 && exitCode == EXIT_DONE)
    {
      exitCode = EXIT_OUTSIDE;
    }
  }
  return exitCode;
}
