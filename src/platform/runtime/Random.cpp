/*
 * Each draw advances one shared generator, so the order of calls decides the results as much as
 * the seed does.
 */
#include "platform/runtime/Random.h"

#include <random>

namespace Platform
{
namespace
{
std::mt19937& Generator()
{
  static std::mt19937 generator(5489U);
  return generator;
}
}  // namespace

void Random::InitState(uint32_t _seed) { Generator().seed(_seed); }

uint32_t Random::NextBits() { return Generator()(); }

float Random::value()
{
  // 24 random bits over 2^24 steps, so 0 and 1 both occur and every step is exact.
  constexpr uint32_t STEPS = 1U << 24U;
  const uint32_t draw = NextBits() % (STEPS + 1U);
  return static_cast<float>(draw) / static_cast<float>(STEPS);
}

float Random::Range(float _min, float _max) { return _min + (_max - _min) * value(); }

int Random::Range(int _min, int _max)
{
  // An empty range takes no draw, so the sequence does not move.
  if (_max <= _min)
  {
    return _min;
  }
  const auto span = static_cast<uint64_t>(static_cast<int64_t>(_max) - _min);
  // The high half of the 64-bit product is always below span: a draw of 2^31 with span 6 gives 3.
  const uint64_t scaled = (static_cast<uint64_t>(NextBits()) * span) >> 32U;
  return static_cast<int>(_min + static_cast<int64_t>(scaled));
}
}  // namespace Platform
