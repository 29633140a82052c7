/*
 * Keeps two SoundBuffers of equal length, which ToPcm16 relies on when it indexes both by the left
 * one's size.
 */
#include "StereoBuffer.h"

#include <algorithm>
#include <cmath>

namespace Morvel::Sounds
{
StereoBuffer::StereoBuffer(int _frames)
    : m_left(static_cast<float>(_frames) / SAMPLE_RATE), m_right(static_cast<float>(_frames) / SAMPLE_RATE)
{
}

void StereoBuffer::Add(const SoundBuffer& _part, int _atFrame, float _gain, float _pan, bool _wrap)
{
  // Pan -1, 0, 1 gives angles of 0, 45 and 90 degrees; the factor 1.414 makes both centre gains 1.
  const float angle = (std::clamp(_pan, -1.0F, 1.0F) + 1.0F) * 0.25F * 3.14159265F;
  m_left.Add(_part, _atFrame, _gain * std::cos(angle) * 1.41421356F, _wrap);
  m_right.Add(_part, _atFrame, _gain * std::sin(angle) * 1.41421356F, _wrap);
}

void StereoBuffer::Normalise(float _peak)
{
  // One shared peak keeps the balance: peaks of 0.5 and 0.25 normalised to 1 become 1 and 0.5.
  const float peak = std::max(m_left.Peak(), m_right.Peak());
  if (peak > 0.0F)
  {
    m_left.Scale(_peak / peak);
    m_right.Scale(_peak / peak);
  }
}

std::vector<int16_t> StereoBuffer::ToPcm16() const
{
  const std::vector<int16_t> left = m_left.ToPcm16();
  const std::vector<int16_t> right = m_right.ToPcm16();
  std::vector<int16_t> interleaved(left.size() * 2);
  for (size_t i = 0; i < left.size(); ++i)
  {
    interleaved[2 * i] = left[i];
    interleaved[2 * i + 1] = right[i];
  }
  return interleaved;
}
}  // namespace Morvel::Sounds
