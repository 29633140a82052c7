#pragma once
// RaceInputLog: what the player's driver answered in each frame of a race, in frame
// order: whether the throttle was pressed and how far the stick or the finger steered.
// The recorded driver (CarInput3D_Recorded) fills it while the race is played and reads
// it back when the race is replayed. Frames in which nobody asked the driver have no
// sample.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Morvel
{
class RaceInputLog
{
 public:
  struct Sample
  {
    int64_t frame = 0;
    bool pressed = false;
    float horizontal = 0.0F;
    float vertical = 0.0F;

    bool operator==(const Sample&) const = default;
  };

  // Appends a frame's sample; frames come in rising order (a sample for a frame that is
  // not after the last one is a programmer's bug and is dropped).
  void Add(const Sample& _sample);
  // The sample of _frame, or none.
  const Sample* Find(int64_t _frame) const;

  const std::vector<Sample>& Samples() const { return m_samples; }
  size_t Size() const { return m_samples.size(); }
  void Clear();

 private:
  std::vector<Sample> m_samples;
  mutable size_t m_cursor = 0;  // replays ask frame after frame: the search starts here
};
}  // namespace Morvel
