/*
 * Renders each sound sample by sample into a new SoundBuffer: a tone or filtered noise, multiplied
 * by Envelope::Hit at the time of that sample. The swept sounds take their frequency from Glide.
 * Oscillators, noise and filter are local to a call, so no state passes from one sound to the
 * next.
 */
#include "SoundParts.h"

#include <cmath>

#include "Envelope.h"
#include "Noise.h"

namespace Morvel::Sounds
{
// Twelve notes double the frequency: note 81 gives 880 Hz, note 57 gives 220 Hz.
float SoundParts::NoteFrequency(int _note) { return 440.0F * std::pow(2.0F, static_cast<float>(_note - 69) / 12.0F); }

namespace
{
// Equal steps multiply by equal ratios: from 200 to 800, halfway is 400, not 500. Both ends must
// be above zero.
float Glide(float _from, float _to, float _progress) { return _from * std::pow(_to / _from, _progress); }
}  // namespace

SoundBuffer SoundParts::SweptTone(Oscillator::eShape _shape, float _seconds, float _from, float _to, float _attack,
                                  float _tau)
{
  SoundBuffer out(_seconds);
  Oscillator oscillator(_shape);
  const float frames = static_cast<float>(out.size());
  for (int i = 0; i < out.size(); ++i)
  {
    const float t = static_cast<float>(i) / SAMPLE_RATE;
    // Progress stays below 1, so the last sample falls just short of _to.
    out[i] = oscillator.Next(Glide(_from, _to, static_cast<float>(i) / frames)) * Envelope::Hit(t, _attack, _tau);
  }
  return out;
}

SoundBuffer SoundParts::SweptNoise(uint32_t _seed, Biquad::eKind _kind, float _seconds, float _from, float _to,
                                   float _q, float _attack, float _tau)
{
  SoundBuffer out(_seconds);
  Noise noise(_seed);
  Biquad filter(_kind, _from, _q);
  const float frames = static_cast<float>(out.size());
  for (int i = 0; i < out.size(); ++i)
  {
    // Re-designing every 32 samples is smooth enough for these glides and ten times cheaper.
    if (i % 32 == 0)
    {
      // Holds the frequency for 32 samples, about 0.7 ms, while the envelope still moves on every
      // sample.
      filter.Tune(Glide(_from, _to, static_cast<float>(i) / frames), _q);
    }
    const float t = static_cast<float>(i) / SAMPLE_RATE;
    out[i] = filter.Process(noise.Next()) * Envelope::Hit(t, _attack, _tau);
  }
  return out;
}

SoundBuffer SoundParts::Bell(float _frequency, float _seconds, float _tau)
{
  SoundBuffer out(_seconds);
  Oscillator fundamental(Oscillator::eShape::Sine);
  Oscillator second(Oscillator::eShape::Sine);
  Oscillator third(Oscillator::eShape::Sine);
  for (int i = 0; i < out.size(); ++i)
  {
    const float t = static_cast<float>(i) / SAMPLE_RATE;
    // At 500 Hz the partials lie at 1380 and 2700 Hz.
    out[i] = fundamental.Next(_frequency) * Envelope::Hit(t, 0.002F, _tau) +
             0.45F * second.Next(_frequency * 2.76F) * Envelope::Hit(t, 0.001F, _tau * 0.4F) +
             0.25F * third.Next(_frequency * 5.4F) * Envelope::Hit(t, 0.001F, _tau * 0.2F);
  }
  return out;
}
}  // namespace Morvel::Sounds
