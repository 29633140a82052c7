#pragma once
// AudioFormat: the one format the audio layer mixes in and asks of the device: 16-bit
// stereo at 44.1 kHz. Clips are converted to it when they are loaded, so mixing never
// converts.

namespace Platform
{
struct AudioFormat
{
  static constexpr int SAMPLE_RATE = 44100;
  static constexpr int CHANNELS = 2;
};
}  // namespace Platform
