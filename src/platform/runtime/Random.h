#pragma once
// Random: the engine's one uniform random source, shared by every draw in the game so
// that a seed (--seed) decides a whole run. Mersenne Twister with our own conversions,
// so the sequence does not depend on the standard library's distributions.

#include <cstdint>

namespace Platform
{
class Random
{
 public:
  static void InitState(uint32_t _seed);
  // Uniform in [0, 1], both ends included.
  static float value();
  // Uniform float in [_min, _max], both ends included.
  static float Range(float _min, float _max);
  // Uniform integer in [_min, _max); _min when the range is empty.
  static int Range(int _min, int _max);
  static uint32_t NextBits();
};
}  // namespace Platform
