/*
 * Builds the whole file in memory: a 44-byte header, then the samples. Put16 and Put32 shift bytes
 * out lowest first, so the host's byte order does not matter.
 */
#include "WavFile.h"

namespace Morvel::Sounds
{
namespace
{
void Put32(std::string& _out, uint32_t _value)
{
  for (int shift = 0; shift < 32; shift += 8)
  {
    _out.push_back(static_cast<char>((_value >> shift) & 0xFFU));
  }
}

void Put16(std::string& _out, uint16_t _value)
{
  _out.push_back(static_cast<char>(_value & 0xFFU));
  _out.push_back(static_cast<char>(_value >> 8));
}
}  // namespace

std::string WavFile::Encode(const std::vector<int16_t>& _samples, int _channels, int _sampleRate)
{
  const auto dataBytes = static_cast<uint32_t>(_samples.size() * 2);
  const auto channels = static_cast<uint16_t>(_channels);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // Counts all that follows this field, so the first 8 of the 44 header bytes are left out: 200
  // data bytes give 236.
  Put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, channels);
  Put32(out, static_cast<uint32_t>(_sampleRate));
  // Bytes per second: 44100 Hz in stereo gives 176400.
  Put32(out, static_cast<uint32_t>(_sampleRate) * channels * 2);
  Put16(out, static_cast<uint16_t>(channels * 2));
  Put16(out, 16);
  out += "data";
  Put32(out, dataBytes);
  for (const int16_t sample : _samples)
  {
    Put16(out, static_cast<uint16_t>(sample));
  }
  return out;
}
}  // namespace Morvel::Sounds
