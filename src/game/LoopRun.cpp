/*
 * Runs several races in one go: Start boots the game and adds the autopilot, KeepRunning decides
 * between frames whether to go on, and Finish turns the outcome into an exit code. They share the
 * reference to the autopilot, whose count of finished races decides both when to stop and whether
 * the run succeeded. Without --races the count wanted is 1.
 */
#include "game/LoopRun.h"

#include <cstdio>

#include "data/DataFolder.h"
#include "data/PlayerSave.h"
#include "game/ExitCodes.h"
#include "game/GameBoot.h"
#include "game/content/ScreenAutopilot.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

namespace Morvel
{
LoopRun::LoopRun(const LaunchOptions& _options, bool _headless) : m_options(_options), m_headless(_headless) {}

LoopRun::~LoopRun() = default;

void LoopRun::Start(Platform::Engine& _engine)
{
  GameBoot::Boot(_engine, m_options);
  Platform::GameObject* object = Platform::GameObject::Create("ScreenAutopilot");
  // Keeps the autopilot, and with it the race count, alive across scene changes.
  _engine.MarkPersistent(*object);
  auto* autopilot = object->AddComponent<ScreenAutopilot>();
  autopilot->m_seed = m_options.seed.value_or(0);
  autopilot->m_onRaceDone = [](const RaceReport& _report)
  {
    std::printf("%s\n", _report.ToJsonLine().c_str());
    // Flushed at once so that a reader on a pipe gets each race as it ends, not when the buffer
    // fills.
    std::fflush(stdout);
  };
  m_autopilot = autopilot;
}

bool LoopRun::KeepRunning() const
{
  const ScreenAutopilot* autopilot = m_autopilot.Get();
  if (autopilot == nullptr)
  {
    return false;
  }
  const int races = m_options.races.value_or(1);
  if (autopilot->RacesDone() >= races)
  {
    return false;
  }
  // The limit is on the run's total time and grows with each finished race: 300 seconds with none
  // done, 900 with two. Time left over from quick races carries forward.
  return Platform::Time::time() < MAX_SECONDS_PER_RACE * (autopilot->RacesDone() + 1);
}

int LoopRun::Finish() const
{
  const ScreenAutopilot* autopilot = m_autopilot.Get();
  int exitCode = ExitCodes::OK;
  const int races = m_options.races.value_or(1);
  if (autopilot == nullptr || autopilot->RacesDone() < races)
  {
    Platform::Console::Error("cannonhill: only " + std::to_string(autopilot != nullptr ? autopilot->RacesDone() : 0) +
                             " of " + std::to_string(races) + " races were played through");
    exitCode = ExitCodes::RUN_FAILED;
  }
  // The save is flushed even when races are missing, so those that were played are kept.
  PlayerSave* save = Singleton<PlayerSave>::TryGet();
  if (const std::optional<std::string> problem = save != nullptr ? save->FlushBeforeExit() : std::nullopt)
  {
    Platform::Console::Error("cannonhill: the races were not saved to '" + DataFolder::Path() + "': " + *problem);
    // A failed run keeps its own code; the save's code replaces only OK, though both messages are
    // printed.
    exitCode = exitCode == ExitCodes::OK ? ExitCodes::SAVE_NOT_WRITTEN : exitCode;
  }
  return exitCode;
}
}  // namespace Morvel
