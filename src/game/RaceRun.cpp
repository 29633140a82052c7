#include "game/RaceRun.h"

#include <cstdio>

#include "data/DataFolder.h"
#include "game/ExitCodes.h"
#include "game/content/RaceSimulation.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/Time.h"

namespace Morvel
{
RaceRun::RaceRun(const LaunchOptions& _options, bool _headless) : m_options(_options), m_headless(_headless) {}

RaceRun::~RaceRun() = default;

int RaceRun::Start(Platform::Engine& _engine)
{
  RaceSimulation::Options options;
  options.Level = m_options.level.value_or(1);
  options.Seed = m_options.seed.value_or(0);
  options.Autopilot = m_headless;
  options.UseSaveFile = PlaysOnPlayerData(m_options);
  m_simulation = std::make_unique<RaceSimulation>(_engine, options);
  if (!m_simulation->Boot())
  {
    if (!m_simulation->DataFaults().empty())
    {
      return ExitCodes::BAD_GAME_DATA;
    }
    Platform::Console::Error("cannonhill: level " + std::to_string(options.Level) + " has no race scene");
    return ExitCodes::CANNOT_START;
  }
  return ExitCodes::OK;
}

const std::vector<std::string>& RaceRun::DataFaults() const
{
  static const std::vector<std::string> none;
  return m_simulation != nullptr ? m_simulation->DataFaults() : none;
}

bool RaceRun::KeepRunning(Platform::Engine& /*_engine*/) const
{
  // A window keeps running until it is closed; an explicit frame count is played out in
  // full (a screenshot of the podium needs frames after the end).
  if (!m_headless || m_simulation == nullptr || m_options.frames.has_value())
  {
    return true;
  }
  return !m_simulation->Ended() && !m_simulation->OutOfTime();
}

int RaceRun::Finish() const
{
  if (m_simulation == nullptr)
  {
    return ExitCodes::CANNOT_START;
  }
  if (m_headless)
  {
    std::printf("%s\n", m_simulation->Report().ToJsonLine().c_str());
    std::fflush(stdout);
  }
  int exitCode = ExitCodes::OK;
  if (m_headless && !m_simulation->Ended())
  {
    Platform::Console::Error("cannonhill: the race did not reach its end");
    exitCode = ExitCodes::RUN_FAILED;
  }
  if (PlaysOnPlayerData(m_options))
  {
    if (const std::optional<std::string> problem = m_simulation->FinishSave())
    {
      Platform::Console::Error("cannonhill: the race was not saved to '" + DataFolder::Path() + "': " + *problem);
      exitCode = exitCode == ExitCodes::OK ? ExitCodes::SAVE_NOT_WRITTEN : exitCode;
    }
  }
  return exitCode;
}
}  // namespace Morvel
