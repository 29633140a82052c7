#pragma once
// Oscillator: a phase that runs at a frequency which may change every sample (pitch
// sweeps, vibrato), read as a sine, a triangle, or a saw and a pulse with their steps
// smoothed (band-limited), so high notes do not alias into whistles.

namespace Morvel::Sounds
{
class Oscillator
{
 public:
  enum class eShape
  {
    Sine,
    Triangle,
    Saw,
    Pulse
  };

  explicit Oscillator(eShape _shape, float _phase = 0.0F, float _pulseWidth = 0.5F)
      : m_shape(_shape), m_phase(_phase), m_pulseWidth(_pulseWidth)
  {
  }

  // The next sample at _frequency Hz, in [-1, 1].
  float Next(float _frequency);
  float Phase() const { return m_phase; }

 private:
  eShape m_shape;
  float m_phase;
  float m_pulseWidth;
};
}  // namespace Morvel::Sounds
