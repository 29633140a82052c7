#pragma once
// RaceMessageRecorder: hears the application's pause and focus messages (the window
// minimised or restored, focus lost or gained) during a recorded race and notes each in
// the recording with the frame it came in: the race reacts to them, so a replay sends
// them again at the same frames.

#include "game/replay/ReplayFile.h"
#include "platform/runtime/Component.h"

namespace Morvel
{
class RaceMessageRecorder final : public Platform::Component
{
 public:
  void SetRecording(ReplayFile* _recording) { m_recording = _recording; }

  void OnApplicationPause(bool _paused) override;
  void OnApplicationFocus(bool _focused) override;

 private:
  void Note(ReplayFile::Message::eKind _kind, bool _value);

  ReplayFile* m_recording = nullptr;
};
}  // namespace Morvel
