/*
 * Edits one channel of samples in place. Times in seconds pass through Frames, which rounds to
 * whole samples and turns negative times into zero. Add does not limit the level, so a sum may
 * pass 1; Normalise can bring it down before ToPcm16 clips it.
 */
#include "SoundBuffer.h"

#include <algorithm>
#include <cmath>

namespace Morvel::Sounds
{
SoundBuffer::SoundBuffer(float _seconds) : m_samples(static_cast<size_t>(Frames(_seconds)), 0.0F) {}

int SoundBuffer::Frames(float _seconds) { return std::max(0, static_cast<int>(std::lround(_seconds * SAMPLE_RATE))); }

void SoundBuffer::Add(const SoundBuffer& _part, int _atFrame, float _gain, bool _wrap)
{
  const int length = size();
  // An empty buffer would make the modulo below divide by zero.
  if (length == 0)
  {
    return;
  }
  for (int i = 0; i < _part.size(); ++i)
  {
    int at = _atFrame + i;
    if (at < 0)
    {
      continue;
    }
    if (at >= length)
    {
      if (!_wrap)
      {
        break;
      }
      // A part may go round several times: with length 100, frame 250 lands on 50.
      at %= length;
    }
    (*this)[at] += _part[i] * _gain;
  }
}

void SoundBuffer::Scale(float _gain)
{
  for (float& sample : m_samples)
  {
    sample *= _gain;
  }
}

float SoundBuffer::Peak() const
{
  float peak = 0.0F;
  for (float sample : m_samples)
  {
    peak = std::max(peak, std::fabs(sample));
  }
  return peak;
}

void SoundBuffer::Normalise(float _peak)
{
  const float peak = Peak();
  if (peak > 0.0F)
  {
    Scale(_peak / peak);
  }
}

void SoundBuffer::FadeIn(float _seconds)
{
  const int frames = std::min(size(), Frames(_seconds));
  for (int i = 0; i < frames; ++i)
  {
    (*this)[i] *= static_cast<float>(i) / static_cast<float>(frames);
  }
}

void SoundBuffer::FadeOut(float _seconds)
{
  const int frames = std::min(size(), Frames(_seconds));
  // Counts back from the end, so the last sample becomes 0; over 4 frames the gains run 0.75, 0.5,
  // 0.25, 0.
  for (int i = 0; i < frames; ++i)
  {
    (*this)[size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(frames);
  }
}

void SoundBuffer::CrossfadeLoop(float _seconds)
{
  // At most half the buffer, so the blended head and tail never overlap.
  const int frames = std::min(size() / 2, Frames(_seconds));
  if (frames == 0)
  {
    return;
  }
  const int tail = size() - frames;
  for (int i = 0; i < frames; ++i)
  {
    // Equal power keeps the level steady through the seam of uncorrelated noise.
    const float t = (static_cast<float>(i) + 0.5F) / static_cast<float>(frames);
    const float in = std::sin(t * 1.5707963F);
    const float out = std::cos(t * 1.5707963F);
    (*this)[i] = (*this)[i] * in + (*this)[tail + i] * out;
  }
  // 1000 frames with a 100-frame blend leave 900: frame 0 is now mostly old frame 900, which
  // followed 899, the new last one.
  m_samples.resize(static_cast<size_t>(tail));
}

std::vector<int16_t> SoundBuffer::ToPcm16() const
{
  std::vector<int16_t> pcm(m_samples.size());
  for (size_t i = 0; i < m_samples.size(); ++i)
  {
    const float scaled = std::clamp(m_samples[i], -1.0F, 1.0F) * 32767.0F;
    pcm[i] = static_cast<int16_t>(std::lround(scaled));
  }
  return pcm;
}
}  // namespace Morvel::Sounds
