#pragma once
// AudioClip: a decoded sound in the mixer's format (16-bit stereo at 44.1 kHz,
// interleaved), named by the resource path it was loaded from. Clips are immutable and
// shared: a voice keeps its clip alive while it plays, so a library may drop a clip at
// any time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform
{
class AudioClip
{
 public:
  AudioClip(std::string _path, std::vector<int16_t> _stereoSamples);
  // One channel copied to both sides (tests and tools make clips this way).
  static std::shared_ptr<const AudioClip> FromMono(std::string _path, const std::vector<int16_t>& _samples);

  const std::string& path() const { return m_path; }
  // Interleaved left, right.
  const std::vector<int16_t>& samples() const { return m_samples; }
  int frames() const { return static_cast<int>(m_samples.size() / 2); }
  float seconds() const;

 private:
  std::string m_path;
  std::vector<int16_t> m_samples;
};
}  // namespace Platform
