#pragma once
// SoundParts: the building blocks the recipes share: a pitched tone with a sweep, a
// burst of filtered noise with a sweep, a bell, and the frequency of a note number.

#include <cstdint>

#include "Biquad.h"
#include "Oscillator.h"
#include "SoundBuffer.h"

namespace Morvel::Sounds
{
class SoundParts
{
 public:
  // Equal temperament, note 69 = A4 = 440 Hz.
  static float NoteFrequency(int _note);

  // A tone gliding exponentially from _from to _to Hz over its life, shaped by a hit
  // envelope (attack, decay constant).
  static SoundBuffer SweptTone(Oscillator::eShape _shape, float _seconds, float _from, float _to, float _attack,
                               float _tau);
  // Noise through a filter whose frequency glides from _from to _to Hz, shaped by a hit
  // envelope.
  static SoundBuffer SweptNoise(uint32_t _seed, Biquad::eKind _kind, float _seconds, float _from, float _to, float _q,
                                float _attack, float _tau);
  // A struck bell-like tone: a sine with two inharmonic partials that fade faster.
  static SoundBuffer Bell(float _frequency, float _seconds, float _tau);
};
}  // namespace Morvel::Sounds
