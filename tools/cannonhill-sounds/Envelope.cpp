/*
 * Computes loudness from time alone and keeps no state, so samples may be asked for in any order.
 */
#include "Envelope.h"

#include <algorithm>
#include <cmath>

namespace Morvel::Sounds
{
float Envelope::Adsr(float _t, float _attack, float _decay, float _sustain, float _release, float _noteLength)
{
  if (_t < 0.0F)
  {
    return 0.0F;
  }
  const auto held = [&](float _time)
  {
    if (_time < _attack)
    {
      return _attack > 0.0F ? _time / _attack : 1.0F;
    }
    if (_time < _attack + _decay)
    {
      // Reached only when _decay is above 0, so the division is defined.
      return 1.0F - (1.0F - _sustain) * (_time - _attack) / _decay;
    }
    return _sustain;
  };
  if (_t < _noteLength)
  {
    return held(_t);
  }
  // The release starts from the level actually reached: a note of 0.01 s with a 0.02 s attack
  // releases from 0.5.
  const float level = held(_noteLength);
  return _release > 0.0F ? std::max(0.0F, level * (1.0F - (_t - _noteLength) / _release)) : 0.0F;
}

float Envelope::Hit(float _t, float _attack, float _tau)
{
  if (_t < 0.0F)
  {
    return 0.0F;
  }
  if (_t < _attack)
  {
    return _t / _attack;
  }
  return std::exp(-(_t - _attack) / _tau);
}
}  // namespace Morvel::Sounds
