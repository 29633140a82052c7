#pragma once
// Noise: white noise from a 32-bit xorshift generator with its own seed. Every sound
// the generator makes draws from one of these, never from the game's random source, so
// the same recipe gives the same samples on every run and every machine.

#include <cstdint>

namespace Morvel::Sounds
{
class Noise
{
 public:
  explicit Noise(uint32_t _seed) : m_state(_seed != 0 ? _seed : 0x9E3779B9U) {}

  // Uniform in [-1, 1).
  float Next()
  {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return static_cast<float>(static_cast<double>(m_state) / 2147483648.0 - 1.0);
  }
  // Uniform in [0, 1).
  float NextUnit() { return 0.5F * (Next() + 1.0F); }

 private:
  uint32_t m_state;
};
}  // namespace Morvel::Sounds
