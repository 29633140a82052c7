#pragma once
// SoundBuffer: one channel of float samples at the generator's rate, with the few edits
// every recipe needs (mixing a part in at an offset, fades, loop seams, peak levels) and
// the conversion to 16-bit samples the clip files hold.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Morvel::Sounds
{
inline constexpr int SAMPLE_RATE = 44100;

class SoundBuffer
{
 public:
  SoundBuffer() = default;
  explicit SoundBuffer(float _seconds);

  static int Frames(float _seconds);
  int size() const { return static_cast<int>(m_samples.size()); }
  float seconds() const { return static_cast<float>(size()) / SAMPLE_RATE; }
  float& operator[](int _frame) { return m_samples[static_cast<size_t>(_frame)]; }
  float operator[](int _frame) const { return m_samples[static_cast<size_t>(_frame)]; }

  // Adds _part times _gain from _atFrame on; what runs past the end is dropped, or with
  // _wrap added again from the start (notes that ring over the seam of a loop).
  void Add(const SoundBuffer& _part, int _atFrame, float _gain = 1.0F, bool _wrap = false);
  void Scale(float _gain);
  // Scales so that the largest magnitude is _peak (nothing for a silent buffer).
  void Normalise(float _peak);
  void FadeIn(float _seconds);
  void FadeOut(float _seconds);
  // Blends the last _seconds into the first ones and drops them, so the buffer loops
  // without a click.
  void CrossfadeLoop(float _seconds);
  float Peak() const;

  // Rounded and clamped to 16 bits.
  std::vector<int16_t> ToPcm16() const;

 private:
  std::vector<float> m_samples;
};
}  // namespace Morvel::Sounds
