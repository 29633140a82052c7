#pragma once
// WavFile: 16-bit PCM samples as the bytes of a RIFF WAVE file, the generator's
// uncompressed output and the encoder's input.

#include <cstdint>
#include <string>
#include <vector>

namespace Morvel::Sounds
{
class WavFile
{
 public:
  // _samples interleaved when _channels is 2.
  static std::string Encode(const std::vector<int16_t>& _samples, int _channels, int _sampleRate);
};
}  // namespace Morvel::Sounds
