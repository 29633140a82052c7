#pragma once
// RaceRun: the --race mode of the game: one race of the level asked for. Headless, the
// autopilot drives and the run ends with the race, printing its one JSON line on stdout;
// in the window the player steers, and the run goes on (podium, end) until the window
// is closed.

#include <memory>
#include <string>
#include <vector>

#include "game/LaunchOptions.h"
#include "platform/runtime/Engine.h"

namespace Morvel
{
class RaceSimulation;

class RaceRun
{
 public:
  RaceRun(const LaunchOptions& _options, bool _headless);
  ~RaceRun();

  // Boots the level; ExitCodes::OK, or why it cannot start (reported): the game's data
  // cannot be played, or the level has no scene.
  int Start(Platform::Engine& _engine);
  // Why the game's data cannot be played, when Start said so.
  const std::vector<std::string>& DataFaults() const;
  // After each frame: false once a headless race has ended (or ran out of time).
  bool KeepRunning(Platform::Engine& _engine) const;
  // Prints the result line (headless), then makes sure a run on the player's save wrote
  // it; the exit code of the run (ExitCodes).
  int Finish() const;

 private:
  LaunchOptions m_options;
  bool m_headless;
  std::unique_ptr<RaceSimulation> m_simulation;
};
}  // namespace Morvel
