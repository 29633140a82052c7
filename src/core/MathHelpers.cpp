/*
 * Thin wrappers that send each random draw to the engine's shared generator.
 */
#include "core/MathHelpers.h"

float MathHelpers::GetRandomRange(float _a, float _b) { return Platform::Random::Range(_a, _b); }

int MathHelpers::GetRandomRangeInt(int _a, int _b) { return Platform::Random::Range(_a, _b); }

int MathHelpers::GetRandomInt(int _n) { return Platform::Random::Range(0, _n); }

bool MathHelpers::GetRandomProbability(float _p)
{
  // Certain outcomes return before drawing, so they leave the random sequence unchanged.
  if (_p <= 0.0F)
  {
    return false;
  }
  if (_p >= 1.0F)
  {
    return true;
  }
  return _p >= Platform::Random::value();
}
