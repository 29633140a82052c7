#pragma once
// LoopRun: the --races N mode: the whole game from its boot, N races played through the
// screens by the screen autopilot (terms, Play, the race, the coin chest, Continue). One
// JSON line per race on stdout, as the level-end screen is left: the race line plus the
// save's coins, keys and level after it and the screens shown. The save is the player's
// (or --data-dir's), so a later run continues from it. Headless the frames are stepped;
// in the window the same loop plays for watching.

#include <memory>

#include "game/LaunchOptions.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Ref.h"

namespace Morvel
{
class ScreenAutopilot;

class LoopRun
{
 public:
  // Game seconds one race may take, from the previous one's end to its own (a stuck
  // screen ends the run instead of hanging it).
  static constexpr double MAX_SECONDS_PER_RACE = 300.0;

  LoopRun(const LaunchOptions& _options, bool _headless);
  ~LoopRun();

  // Boots the game with the autopilot beside it.
  void Start(Platform::Engine& _engine);
  // After each frame: false once N races are done (or one took too long).
  bool KeepRunning() const;
  // Writes what is pending of the save; the exit code of the run (ExitCodes).
  int Finish() const;

 private:
  LaunchOptions m_options;
  bool m_headless;
  Platform::Ref<ScreenAutopilot> m_autopilot;
};
}  // namespace Morvel
