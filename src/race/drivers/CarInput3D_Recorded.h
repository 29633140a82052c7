#pragma once
// CarInput3D_Recorded: the player's driver of a race that is recorded or replayed. It
// stands between the car and the live driver: the first question the car (or the cannon
// it sits on) asks in a frame takes one sample of the live driver (throttle, steering,
// forward push), every later question of that frame gets the same answers, and the
// sample goes into the race's input log. Replaying, the answers come from the log
// instead, frame by frame, and no live device is read at all.
//
// A replayed frame whose sample is missing means the replay has left the recorded race
// (the game changed under it, or the file was edited): the driver lets go of everything
// and says so once; Desynchronised() tells.
//
// The log is shared with whoever writes or read the replay file, so that it outlives
// the car.

#include <cstdint>
#include <memory>

#include "platform/runtime/Ref.h"
#include "race/drivers/CarInput3D.h"
#include "race/drivers/RaceInputLog.h"

namespace Morvel
{
class CarInput3D_Recorded final : public CarInput3D
{
 public:
  // Samples _live into _log each frame it is asked.
  void Record(CarInput3D* _live, std::shared_ptr<RaceInputLog> _log);
  // Answers from _log, and notes each answer into _recordLog (when given) as a recorded
  // race would: a replay is recorded again like any race.
  void Play(std::shared_ptr<const RaceInputLog> _log, std::shared_ptr<RaceInputLog> _recordLog = nullptr);

  void SetMemory(bool _memory) override;
  bool IsPressed() override;
  float GetMovementHorizontal() override;
  float GetMovementVertical() override;

  bool Desynchronised() const { return m_desynchronised; }
  CarInput3D* Live() const { return m_live.Get(); }

 private:
  const RaceInputLog::Sample& FrameSample();

  Platform::Ref<CarInput3D> m_live;
  std::shared_ptr<RaceInputLog> m_recordLog;
  std::shared_ptr<const RaceInputLog> m_playLog;
  RaceInputLog::Sample m_sample;
  int64_t m_sampledFrame = -1;
  bool m_desynchronised = false;
};
}  // namespace Morvel
