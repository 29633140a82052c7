#pragma once
// RaceRun: the --race and --replay modes of the game: one race of the level asked for.
// Headless, the autopilot drives and the run ends with the race, printing its one JSON
// line on stdout; in the window the player steers, and the run goes on (podium, end)
// until the window is closed, printing the line when the race has ended.
//
// Every race is recorded as it is played (RaceTape, the player's driver sampled by
// CarInput3D_Recorded); --record writes the recording when the run ends. A replay plays
// a recording instead: its level, seed and save, its driver answers in place of the
// player's, its clock readings (given to the engine by whoever made it, see
// ReplayClock), and at its end it checks that the race ended as recorded, byte for byte.

#include <memory>
#include <string>
#include <vector>

#include "game/LaunchOptions.h"
#include "game/replay/ReplayFile.h"
#include "platform/runtime/Engine.h"

namespace Morvel
{
class RaceSimulation;

class RaceRun
{
 public:
  // _replay: the recorded race to play, kept by the caller for the whole run.
  RaceRun(const LaunchOptions& _options, bool _headless, const ReplayFile* _replay = nullptr);
  ~RaceRun();

  // Boots the level; ExitCodes::OK, or why it cannot start (reported): the game's data
  // cannot be played, or the level has no scene.
  int Start(Platform::Engine& _engine);
  // Why the game's data cannot be played, when Start said so.
  const std::vector<std::string>& DataFaults() const;
  // After each frame: false once a headless race has ended (or ran out of time), or a
  // replay has no frame left.
  bool KeepRunning(Platform::Engine& _engine) const;
  // Prints the result line, writes the recording when asked, checks a replay's end and
  // makes sure a run on the player's save wrote it; the exit code of the run (ExitCodes).
  int Finish() const;

  const ReplayFile& Recording() const { return m_recording; }

 private:
  int CheckReplayEnd() const;
  int WriteRecording() const;
  void RecordDriver(class PlayerCar& _car);

  LaunchOptions m_options;
  bool m_headless;
  const ReplayFile* m_replay;
  ReplayFile m_recording;
  std::unique_ptr<RaceSimulation> m_simulation;
  Platform::Engine* m_engine = nullptr;
};
}  // namespace Morvel
