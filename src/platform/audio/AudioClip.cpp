/*
 * Builds clips whose sample count is even, so frames() is exact: 5 samples are cut to 4, which is
 * 2 frames. Mono input is doubled first, so 3 samples become 6, or 3 frames.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioFormat.h"

namespace Platform
{
AudioClip::AudioClip(std::string _path, std::vector<int16_t> _stereoSamples)
    : m_path(std::move(_path)), m_samples(std::move(_stereoSamples))
{
  if (m_samples.size() % 2 != 0)
  {
    m_samples.pop_back();  // half a frame is no sound
  }
}

std::shared_ptr<const AudioClip> AudioClip::FromMono(std::string _path, const std::vector<int16_t>& _samples)
{
  std::vector<int16_t> stereo;
  stereo.reserve(_samples.size() * 2);
  for (const int16_t sample : _samples)
  {
    stereo.push_back(sample);
    stereo.push_back(sample);
  }
  return std::make_shared<const AudioClip>(std::move(_path), std::move(stereo));
}

// 22050 frames give 0.5; the cast comes before the division to keep the fraction.
float AudioClip::seconds() const { return static_cast<float>(frames()) / AudioFormat::SAMPLE_RATE; }
}  // namespace Platform
