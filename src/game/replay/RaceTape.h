#pragma once
// RaceTape: the engine system that records a race run frame by frame into its
// ReplayFile: the engine's origin when it is made, then each frame's clock reading at the
// frame's end, and, in the frame the race ends, its result line and every car's final
// position. When the run plays a replay, the tape also sends the replay's pause and focus
// messages at the start of the frames they were recorded in, where the window would have
// sent them, so the replayed race hears them at the same moments. A replay is recorded
// again like any race, so that the two ends can be compared.
//
// The engine must read real time once a frame (Engine::SetRealtimePerFrame) for the
// readings to be all there is to its time. The tape points at the recording and the
// replay it plays and at the race simulation; whoever runs the race owns them all and
// keeps them until the engine is gone.

#include <string>

#include "game/replay/ReplayFile.h"
#include "platform/runtime/EngineSystem.h"

namespace Platform
{
class Engine;
}

namespace Morvel
{
class RaceSimulation;

class RaceTape final : public Platform::EngineSystem
{
 public:
  RaceTape(Platform::Engine& _engine, ReplayFile& _recording, const ReplayFile* _playing);

  void SetSimulation(const RaceSimulation* _simulation) { m_simulation = _simulation; }

  void OnFrameStart() override;
  void OnFrameEnd() override;

  // Each car's player name and position, in the order of the race's scores, every number
  // in its shortest exact form: the same race gives the same text, byte for byte.
  static std::string FinalPositions();

 private:
  Platform::Engine& m_engine;
  ReplayFile& m_recording;
  const ReplayFile* m_playing;
  const RaceSimulation* m_simulation = nullptr;
  size_t m_nextMessage = 0;
};
}  // namespace Morvel
