#pragma once
// StereoBuffer: two channels of float samples (the music loops), with mono parts placed
// across the stereo field by an equal-power pan.

#include <cstdint>
#include <vector>

#include "SoundBuffer.h"

namespace Morvel::Sounds
{
class StereoBuffer
{
 public:
  explicit StereoBuffer(int _frames);

  int size() const { return m_left.size(); }
  // _pan from -1 (left) to 1 (right).
  void Add(const SoundBuffer& _part, int _atFrame, float _gain, float _pan, bool _wrap);
  void Normalise(float _peak);
  // Interleaved left, right.
  std::vector<int16_t> ToPcm16() const;

 private:
  SoundBuffer m_left;
  SoundBuffer m_right;
};
}  // namespace Morvel::Sounds
