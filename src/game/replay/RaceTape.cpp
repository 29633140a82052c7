/*
 * Appends the engine's clock reading to the recording at each frame's end and, when a replay is
 * given, sends its messages back through the engine. The constructor clears the readings down to
 * one, the clock's origin, so the recording must be set up before the first frame. The race's end
 * is written from the simulation passed to SetSimulation.
 */
#include "game/replay/RaceTape.h"

#include <fmt/format.h>

#include "game/content/RaceSimulation.h"
#include "platform/runtime/Engine.h"
#include "race/SingletonGameManager.h"
#include "race/cars/PlayerCar.h"

namespace Morvel
{
RaceTape::RaceTape(Platform::Engine& _engine, ReplayFile& _recording, const ReplayFile* _playing)
    : m_engine(_engine), m_recording(_recording), m_playing(_playing)
{
  m_recording.clockReadings.assign(1, m_engine.ClockOrigin());
}

void RaceTape::OnFrameStart()
{
  if (m_playing == nullptr)
  {
    return;
  }
  const int64_t frame = m_engine.GetTimeState().frameCount;
  const std::vector<ReplayFile::Message>& messages = m_playing->messages;
  // The messages are in frame order (ReplayFile::Parse refuses others), so one cursor that only
  // moves forward is enough. Several messages of one frame go out together, in the order they were
  // recorded.
  while (m_nextMessage < messages.size() && messages[m_nextMessage].frame <= frame)
  {
    const ReplayFile::Message& message = messages[m_nextMessage++];
    if (message.frame != frame)
    {
      continue;  // a frame before the replay's first: nothing heard it then either
    }
    if (message.kind == ReplayFile::Message::eKind::Pause)
    {
      m_engine.SendApplicationPause(message.value);
    }
    else
    {
      m_engine.SendApplicationFocus(message.value);
    }
  }
}

void RaceTape::OnFrameEnd()
{
  m_recording.clockReadings.push_back(m_engine.FrameClockReading());
  // Testing for an end already there keeps the result of the first frame that saw the race over;
  // later frames would overwrite it.
  if (!m_recording.end && m_simulation != nullptr && m_simulation->Ended())
  {
    m_recording.end = ReplayFile::End{m_simulation->Report().ToJsonLine(), FinalPositions()};
  }
}

std::string RaceTape::FinalPositions()
{
  const SingletonGameManager* race = SingletonGameManager::TryGet();
  if (race == nullptr)
  {
    return {};
  }
  std::string text;
  for (const auto& [participant, score] : race->Scores().Scores())
  {
    const PlayerCar* car = participant->GetPlayerCar();
    if (car == nullptr)
    {
      // A participant without a car has no position and is left out.
      continue;
    }
    const Platform::Vector3 position = car->transform().position();
    text += fmt::format("{}{} {} {} {}", text.empty() ? "" : "; ", participant->Settings.PlayerName, position.x,
                        position.y, position.z);
  }
  return text;
}
}  // namespace Morvel
