/*
 * Reads the waveform at the current phase, then advances the phase by the frequency's share of a
 * cycle, so pitch can change between samples without a jump in phase.
 */
#include "Oscillator.h"

#include <cmath>

#include "SoundBuffer.h"

namespace Morvel::Sounds
{
namespace
{
// Polynomial correction of a unit step at phase 0 for a phase step of _dt.
float PolyBlep(float _t, float _dt)
{
  if (_t < _dt)
  {
    const float x = _t / _dt;
    return x + x - x * x - 1.0F;
  }
  if (_t > 1.0F - _dt)
  {
    const float x = (_t - 1.0F) / _dt;
    return x * x + x + x + 1.0F;
  }
  return 0.0F;
}

float Wrap(float _phase) { return _phase - std::floor(_phase); }
}  // namespace

float Oscillator::Next(float _frequency)
{
  const float dt = std::fabs(_frequency) / static_cast<float>(SAMPLE_RATE);
  const float t = m_phase;
  float out = 0.0F;
  switch (m_shape)
  {
    case eShape::Sine:
      out = std::sin(t * 6.2831853F);
      break;
    case eShape::Triangle:
      out = 4.0F * std::fabs(t - 0.5F) - 1.0F;
      break;
    case eShape::Saw:
      // At t = 0 the correction is -1, so the saw reads 0, the middle of its drop from 1 to -1.
      out = 2.0F * t - 1.0F - (dt > 0.0F ? PolyBlep(t, dt) : 0.0F);
      break;
    case eShape::Pulse:
      out = t < m_pulseWidth ? 1.0F : -1.0F;
      if (dt > 0.0F)
      {
        // The rising edge at phase 0 adds its correction; the falling edge at m_pulseWidth
        // subtracts one, with the phase shifted so that edge sits at 0.
        out += PolyBlep(t, dt) - PolyBlep(Wrap(t - m_pulseWidth + 1.0F), dt);
      }
      break;
  }
  m_phase = Wrap(m_phase + dt);
  return out;
}
}  // namespace Morvel::Sounds
