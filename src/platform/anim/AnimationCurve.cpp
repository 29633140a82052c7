/*
 * Samples a keyed float curve by finding the two keys around a time and blending their values; an
 * empty curve gives 0.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>

namespace Platform
{
float AnimationCurve::Evaluate(float _time) const
{
  if (m_keys.empty())
  {
    return 0.0F;
  }
  if (_time <= m_keys.front().time)
  {
    return m_keys.front().value;
  }
  if (_time >= m_keys.back().time)
  {
    return m_keys.back().value;
  }
  // The checks above leave a time strictly between first and last key, so both neighbours exist.
  const auto next =
      std::upper_bound(m_keys.begin(), m_keys.end(), _time, [](float _t, const Key& _key) { return _t < _key.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  const float span = b.time - a.time;
  if (span <= 0.0F || m_interpolation == Interpolation::Constant)
  {
    return a.value;
  }
  float t = (_time - a.time) / span;
  if (m_interpolation == Interpolation::Smooth)
  {
    // Eases: 0.25 becomes 0.15625, while 0.5 stays.
    t = t * t * (3.0F - 2.0F * t);
  }
  return a.value + (b.value - a.value) * t;
}
}  // namespace Platform
