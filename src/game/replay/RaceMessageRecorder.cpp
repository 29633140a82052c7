/*
 * Turns the application's pause and focus callbacks into entries appended to the recording,
 * stamped with the engine's current frame count; with no recording set they are dropped.
 */
#include "game/replay/RaceMessageRecorder.h"

#include "platform/runtime/Time.h"

namespace Morvel
{
void RaceMessageRecorder::OnApplicationPause(bool _paused) { Note(ReplayFile::Message::eKind::Pause, _paused); }

void RaceMessageRecorder::OnApplicationFocus(bool _focused) { Note(ReplayFile::Message::eKind::Focus, _focused); }

void RaceMessageRecorder::Note(ReplayFile::Message::eKind _kind, bool _value)
{
  if (m_recording != nullptr)
  {
    m_recording->messages.push_back({Platform::Time::frameCount(), _kind, _value});
  }
}
}  // namespace Morvel
