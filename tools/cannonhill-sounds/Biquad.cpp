/*
 * Filters a sound one sample at a time with a second-order recursive filter. Design turns kind,
 * frequency, Q and gain into five coefficients, and Process applies them to the current input and
 * the last two inputs and outputs. Samples must therefore be fed in order, with one object per
 * signal.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "SoundBuffer.h"

namespace Morvel::Sounds
{
Biquad::Biquad(eKind _kind, float _frequency, float _q, float _gainDb)
    : m_kind(_kind), m_frequency(_frequency), m_q(_q), m_gainDb(_gainDb)
{
  Design();
}

// Leaves the stored samples alone, so a sweep can retune between samples without restarting the
// filter.
void Biquad::Tune(float _frequency, float _q)
{
  m_frequency = _frequency;
  m_q = _q;
  Design();
}

void Biquad::Design()
{
  // Kept below Nyquist and above zero so a sweep that overshoots stays stable.
  const double frequency = std::clamp(static_cast<double>(m_frequency), 10.0, 0.45 * SAMPLE_RATE);
  const double w = 2.0 * std::numbers::pi * frequency / SAMPLE_RATE;
  const double cosW = std::cos(w);
  // The floor on Q keeps a zero or negative value from dividing by zero or flipping alpha's sign.
  const double alpha = std::sin(w) / (2.0 * std::max(0.05, static_cast<double>(m_q)));
  double b0 = 1.0, b1 = 0.0, b2 = 0.0, a0 = 1.0, a1 = 0.0, a2 = 0.0;
  switch (m_kind)
  {
    case eKind::LowPass:
      b0 = (1.0 - cosW) / 2.0, b1 = 1.0 - cosW, b2 = (1.0 - cosW) / 2.0;
      a0 = 1.0 + alpha, a1 = -2.0 * cosW, a2 = 1.0 - alpha;
      break;
    case eKind::HighPass:
      b0 = (1.0 + cosW) / 2.0, b1 = -(1.0 + cosW), b2 = (1.0 + cosW) / 2.0;
      a0 = 1.0 + alpha, a1 = -2.0 * cosW, a2 = 1.0 - alpha;
      break;
    case eKind::BandPass:
      b0 = alpha, b1 = 0.0, b2 = -alpha;
      a0 = 1.0 + alpha, a1 = -2.0 * cosW, a2 = 1.0 - alpha;
      break;
    case eKind::Peak:
    {
      // The gain at the centre is a squared, hence 40 and not 20: 12 dB gives a of about 2 and a
      // gain of about 4.
      const double a = std::pow(10.0, m_gainDb / 40.0);
      b0 = 1.0 + alpha * a, b1 = -2.0 * cosW, b2 = 1.0 - alpha * a;
      a0 = 1.0 + alpha / a, a1 = -2.0 * cosW, a2 = 1.0 - alpha / a;
      break;
    }
  }
  // Dividing by a0 here spares Process a division per sample.
  m_b0 = static_cast<float>(b0 / a0);
  m_b1 = static_cast<float>(b1 / a0);
  m_b2 = static_cast<float>(b2 / a0);
  m_a1 = static_cast<float>(a1 / a0);
  m_a2 = static_cast<float>(a2 / a0);
}

float Biquad::Process(float _in)
{
  const float out = m_b0 * _in + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
  // The older slot is filled first, or the previous sample would be lost.
  m_x2 = m_x1;
  m_x1 = _in;
  m_y2 = m_y1;
  m_y1 = out;
  return out;
}
}  // namespace Morvel::Sounds
