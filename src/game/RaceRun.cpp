/*
 * Runs one race from boot to exit code. Start settles level, seed and save from the replay or the
 * launch options, sets up the recording parts and boots a RaceSimulation; KeepRunning is asked
 * after each frame, and Finish prints, writes and checks at the end. They meet in m_recording,
 * which the recorders are handed in Start and which KeepRunning, CheckReplayEnd and WriteRecording
 * read back. The message recorder gets its address and the spawn callback holds this, so a RaceRun
 * has to stay where it is while the engine runs.
 */
#include "game/RaceRun.h"

#include <cstdio>

#include "data/DataFolder.h"
#include "data/FileSystem.h"
#include "game/ExitCodes.h"
#include "game/content/RaceSimulation.h"
#include "game/replay/RaceMessageRecorder.h"
#include "game/replay/RaceTape.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Time.h"
#include "race/cars/PlayerCar.h"
#include "race/drivers/CarInput3D_Recorded.h"

namespace Morvel
{
RaceRun::RaceRun(const LaunchOptions& _options, bool _headless, const ReplayFile* _replay)
    : m_options(_options), m_headless(_headless), m_replay(_replay)
{
}

// Defined here, where RaceSimulation is a complete type: the header only declares it, and the
// unique_ptr needs the whole class to delete it.
RaceRun::~RaceRun() = default;

void RaceRun::RecordDriver(PlayerCar& _car)
{
  auto* recorded = _car.gameObject().AddComponent<CarInput3D_Recorded>();
  if (m_replay != nullptr)
  {
    recorded->Play(m_replay->inputs, m_recording.inputs);
  }
  else
  {
    // The car's present input is taken as the source before SetCarInput3D puts the recorder in its
    // place; in the other order the recorder could be handed itself.
    recorded->Record(_car.GetCarInput3D(), m_recording.inputs);
  }
  _car.SetCarInput3D(recorded);
}

int RaceRun::Start(Platform::Engine& _engine)
{
  m_engine = &_engine;
  RaceSimulation::Options options;
  // A replay's own level and seed win over the launch options; with neither a replay nor options,
  // level 1 is raced with seed 0.
  options.Level = m_replay != nullptr ? m_replay->level : m_options.level.value_or(1);
  options.Seed = m_replay != nullptr ? m_replay->seed : m_options.seed.value_or(0);
  options.Autopilot = m_headless && m_replay == nullptr;
  options.UseSaveFile = PlaysOnPlayerData(m_options);
  options.OnUserCarSpawned = [this](PlayerCar& _car) { RecordDriver(_car); };
  if (m_replay != nullptr)
  {
    options.StartingSave = m_replay->save;
    // What the race saw of the screen when it was recorded.
    if (m_headless && m_replay->screenWidth > 0 && m_replay->screenHeight > 0)
    {
      // Set before the recording reads width and height below, so that a replay's own recording
      // carries the size of the first race. A recorded size of 0 leaves the screen as it is.
      Platform::Screen::SetSize(m_replay->screenWidth, m_replay->screenHeight);
    }
  }
  m_recording.gameVersion = Platform::Application::version();
  m_recording.level = options.Level;
  m_recording.seed = options.Seed;
  m_recording.screenWidth = Platform::Screen::width();
  m_recording.screenHeight = Platform::Screen::height();
  // Real time moves once a frame, so that the tape's readings are all of the race's time.
  _engine.SetRealtimePerFrame(true);
  // The tape is built before the simulation exists, so it gets the pointer through SetSimulation,
  // still ahead of Boot.
  auto& tape = _engine.AddSystem(std::make_unique<RaceTape>(_engine, m_recording, m_replay));
  Platform::GameObject* listener = Platform::GameObject::Create("RaceMessages");
  _engine.MarkPersistent(*listener);
  listener->AddComponent<RaceMessageRecorder>()->SetRecording(&m_recording);

  m_simulation = std::make_unique<RaceSimulation>(_engine, options);
  tape.SetSimulation(m_simulation.get());
  // A failed boot has two causes. Faults in the data are left for the caller to fetch through
  // DataFaults, which is why m_simulation is kept; an empty list means the level has no scene, and
  // that is reported here.
  if (!m_simulation->Boot())
  {
    if (!m_simulation->DataFaults().empty())
    {
      return ExitCodes::BAD_GAME_DATA;
    }
    Platform::Console::Error("cannonhill: level " + std::to_string(options.Level) + " has no race scene");
    return ExitCodes::CANNOT_START;
  }
  // Read only after a successful Boot, so a failed start leaves the recording's save as it was.
  m_recording.save = m_simulation->FoundSave();
  return ExitCodes::OK;
}

const std::vector<std::string>& RaceRun::DataFaults() const
{
  // The method returns a reference, so it needs a list that outlives the call even before Start
  // has made a simulation.
  static const std::vector<std::string> none;
  return m_simulation != nullptr ? m_simulation->DataFaults() : none;
}

bool RaceRun::KeepRunning(Platform::Engine& /*_engine*/) const
{
  // Tested first, so it also ends a replay in the window or one with an explicit frame count. For
  // a replay of 600 frames the run goes on at 599 recorded frames and stops at 600.
  if (m_replay != nullptr && m_recording.FrameCount() >= m_replay->FrameCount())
  {
    return false;
  }
  // A window keeps running until it is closed; an explicit frame count is played out in
  // full (a screenshot of the podium needs frames after the end).
  if (!m_headless || m_simulation == nullptr || m_options.frames.has_value())
  {
    return true;
  }
  // A replay plays as long as its race was played.
  return !m_simulation->Ended() && (m_replay != nullptr || !m_simulation->OutOfTime());
}

// A missing end is no failure when the first race had none either or when the replay was stopped
// early; a replay that played all its frames without an end, or reached a different one, fails the
// run.
int RaceRun::CheckReplayEnd() const
{
  if (m_replay == nullptr)
  {
    return ExitCodes::OK;
  }
  if (!m_replay->end)
  {
    Platform::Console::Log("cannonhill: the recorded race was left before its end; the replay played all " +
                           std::to_string(m_replay->FrameCount()) + " frames of it");
    return ExitCodes::OK;
  }
  // Stopped at frame 400 of 600 with no end, there is nothing to compare yet. At 600 of 600 the
  // test is false and the missing end is an error below.
  if (!m_recording.end && m_recording.FrameCount() < m_replay->FrameCount())
  {
    Platform::Console::Log("cannonhill: the replay was stopped at frame " + std::to_string(m_recording.FrameCount()) +
                           " of " + std::to_string(m_replay->FrameCount()) + ", before the race's end");
    return ExitCodes::OK;
  }
  if (!m_recording.end)
  {
    Platform::Console::Error("cannonhill: the replay did not reach the end the race was recorded with");
    return ExitCodes::RUN_FAILED;
  }
  // Both ends are set by now, since the returns above took the cases where either is missing, so
  // they can be dereferenced.
  if (m_recording.end->line != m_replay->end->line || m_recording.end->positions != m_replay->end->positions)
  {
    Platform::Console::Error("cannonhill: the replay ended otherwise than the recorded race:\n  recorded: " +
                             m_replay->end->line + "\n            " + m_replay->end->positions +
                             "\n  replayed: " + m_recording.end->line + "\n            " + m_recording.end->positions);
    return ExitCodes::RUN_FAILED;
  }
  Platform::Console::Log("cannonhill: the replay ended as the race was recorded: the same result and final positions");
  return ExitCodes::OK;
}

int RaceRun::WriteRecording() const
{
  if (!m_options.record)
  {
    return ExitCodes::OK;
  }
  PosixFileSystem files;
  std::string error;
  if (!m_recording.Write(files, *m_options.record, error))
  {
    Platform::Console::Error("cannonhill: the replay was not written to " + *m_options.record + ": " + error);
    return ExitCodes::RUN_FAILED;
  }
  Platform::Console::Log("cannonhill: replay of " + std::to_string(m_recording.FrameCount()) + " frames written to " +
                         *m_options.record);
  return ExitCodes::OK;
}

int RaceRun::Finish() const
{
  if (m_simulation == nullptr)
  {
    return ExitCodes::CANNOT_START;
  }
  if (m_headless)
  {
    // Headless, the report is printed even when the race did not end; in the window nothing is
    // printed without a recorded end.
    std::printf("%s\n", m_simulation->Report().ToJsonLine().c_str());
  }
  else if (m_recording.end)
  {
    // The line as it stood when the race ended, not after the podium's frames.
    std::printf("%s\n", m_recording.end->line.c_str());
  }
  // Pushes the line out before the messages and file writes below, even when stdout is a pipe and
  // would hold it back.
  std::fflush(stdout);
  int exitCode = ExitCodes::OK;
  // A replay is not judged here: one left before its end may be in order, and CheckReplayEnd
  // decides that.
  if (m_headless && !m_simulation->Ended() && m_replay == nullptr)
  {
    Platform::Console::Error("cannonhill: the race did not reach its end");
    exitCode = ExitCodes::RUN_FAILED;
  }
  // Both calls run, left to right, before the loop looks at a result, so a recording that cannot
  // be written does not keep the replay from being checked. The first failure stays the exit code.
  for (const int step : {WriteRecording(), CheckReplayEnd()})
  {
    exitCode = exitCode == ExitCodes::OK ? step : exitCode;
  }
  if (PlaysOnPlayerData(m_options))
  {
    // The save is finished even when a step above failed. Its problem is reported either way, but
    // becomes the exit code only if nothing failed earlier.
    if (const std::optional<std::string> problem = m_simulation->FinishSave())
    {
      Platform::Console::Error("cannonhill: the race was not saved to '" + DataFolder::Path() + "': " + *problem);
      exitCode = exitCode == ExitCodes::OK ? ExitCodes::SAVE_NOT_WRITTEN : exitCode;
    }
  }
  return exitCode;
}
}  // namespace Morvel
