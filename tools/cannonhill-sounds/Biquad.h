#pragma once
// Biquad: a second-order filter section with the usual audio cookbook designs (low-pass,
// high-pass, band-pass, peak). Coefficients may be recomputed every sample for sweeps;
// the state carries over, so a sweep has no clicks.

namespace Morvel::Sounds
{
class Biquad
{
 public:
  enum class eKind
  {
    LowPass,
    HighPass,
    BandPass,
    Peak
  };

  Biquad(eKind _kind, float _frequency, float _q, float _gainDb = 0.0F);

  // New corner or centre frequency (and Q) keeping the filter's state.
  void Tune(float _frequency, float _q);
  float Process(float _in);

 private:
  void Design();

  eKind m_kind;
  float m_frequency;
  float m_q;
  float m_gainDb;
  float m_b0 = 1.0F, m_b1 = 0.0F, m_b2 = 0.0F, m_a1 = 0.0F, m_a2 = 0.0F;
  float m_x1 = 0.0F, m_x2 = 0.0F, m_y1 = 0.0F, m_y2 = 0.0F;
};
}  // namespace Morvel::Sounds
