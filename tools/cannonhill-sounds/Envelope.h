#pragma once
// Envelope: how loud a sound is over its life, as plain functions of the time since it
// began: attack-decay-sustain-release for notes, and an attack into an exponential
// decay for hits.

namespace Morvel::Sounds
{
class Envelope
{
 public:
  // Linear attack to 1, linear decay to _sustain, held until _noteLength, then a
  // linear release to 0.
  static float Adsr(float _t, float _attack, float _decay, float _sustain, float _release, float _noteLength);
  // Linear attack to 1, then exp(-t / _tau).
  static float Hit(float _t, float _attack, float _tau);
};
}  // namespace Morvel::Sounds
