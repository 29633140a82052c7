/*
 * Gives all questions of a frame the same answers, whichever getter is asked first. Record and
 * Play choose the source by setting m_live or m_playLog; FrameSample fills m_sample from it,
 * passes a copy to the record log if there is one, and each getter reads one field. One of the two
 * has to be called first, since without a source the answers stay neutral.
 */
#include "race/drivers/CarInput3D_Recorded.h"

#include <utility>

#include "core/DebugUtils.h"
#include "platform/runtime/Time.h"

namespace Morvel
{
void CarInput3D_Recorded::Record(CarInput3D* _live, std::shared_ptr<RaceInputLog> _log)
{
  m_live = _live;
  m_recordLog = std::move(_log);
  m_playLog.reset();
  // No frame has the number -1, so the next question samples the new source even if this frame was
  // already answered.
  m_sampledFrame = -1;
}

void CarInput3D_Recorded::Play(std::shared_ptr<const RaceInputLog> _log, std::shared_ptr<RaceInputLog> _recordLog)
{
  m_live = nullptr;
  m_recordLog = std::move(_recordLog);
  m_playLog = std::move(_log);
  m_sampledFrame = -1;
}

void CarInput3D_Recorded::SetMemory(bool _memory)
{
  if (CarInput3D* live = m_live.Get())
  {
    live->SetMemory(_memory);
  }
}

bool CarInput3D_Recorded::IsPressed() { return FrameSample().pressed; }

float CarInput3D_Recorded::GetMovementHorizontal() { return FrameSample().horizontal; }

float CarInput3D_Recorded::GetMovementVertical() { return FrameSample().vertical; }

const RaceInputLog::Sample& CarInput3D_Recorded::FrameSample()
{
  const int64_t frame = Platform::Time::frameCount();
  if (frame == m_sampledFrame)
  {
    return m_sample;
  }
  m_sampledFrame = frame;
  // This neutral answer stands when the source has nothing to give, and it is still recorded under
  // its frame.
  m_sample = RaceInputLog::Sample{frame, false, 0.0F, 0.0F};
  if (m_playLog)
  {
    if (const RaceInputLog::Sample* recorded = m_playLog->Find(frame))
    {
      m_sample = *recorded;
    }
    else if (!m_desynchronised)
    {
      m_desynchronised = true;
      DebugUtils::LogError(
          "The replay has no input for frame " + std::to_string(frame) + ": it no longer follows the recorded race",
          this);
    }
  }
  else if (CarInput3D* live = m_live.Get())
  {
    m_sample.pressed = live->IsPressed();
    m_sample.horizontal = live->GetMovementHorizontal();
    m_sample.vertical = live->GetMovementVertical();
  }
  // The early return above lets control through once per frame, which suits the log's demand for
  // rising frame numbers.
  if (m_recordLog)
  {
    m_recordLog->Add(m_sample);
  }
  return m_sample;
}
}  // namespace Morvel
