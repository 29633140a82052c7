#include "platform/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Platform
{
namespace
{
// Durations go to tweeny in microseconds; progress is set directly with seek(0..1).
constexpr double MICROSECONDS = 1e6;
// A tween whose elapsed time is within this of its end has reached it (float frame times).
constexpr double END_TOLERANCE = 1e-6;

using Curve = tweeny::tween<float>;

// tweeny eases the progress itself (0 to 1) and the tween blends its endpoints by it:
// every curve is an affine map of start and end, and tweeny's bounce-in family is only
// right for a start of 0.
template <class E>
Curve Make(std::uint32_t _micros, E _easing)
{
  return tweeny::from(0.0F).to(1.0F).during(_micros).via(_easing);
}

Curve MakeCurve(std::uint32_t _micros, Ease _ease)
{
  using E = tweeny::easing;
  switch (_ease)
  {
    case Ease::Linear:
      return Make(_micros, E::linear);
    case Ease::InQuad:
      return Make(_micros, E::quadraticIn);
    case Ease::OutQuad:
      return Make(_micros, E::quadraticOut);
    case Ease::InOutQuad:
      return Make(_micros, E::quadraticInOut);
    case Ease::InCubic:
      return Make(_micros, E::cubicIn);
    case Ease::OutCubic:
      return Make(_micros, E::cubicOut);
    case Ease::InOutCubic:
      return Make(_micros, E::cubicInOut);
    case Ease::InQuart:
      return Make(_micros, E::quarticIn);
    case Ease::OutQuart:
      return Make(_micros, E::quarticOut);
    case Ease::InOutQuart:
      return Make(_micros, E::quarticInOut);
    case Ease::InQuint:
      return Make(_micros, E::quinticIn);
    case Ease::OutQuint:
      return Make(_micros, E::quinticOut);
    case Ease::InOutQuint:
      return Make(_micros, E::quinticInOut);
    case Ease::InSine:
      return Make(_micros, E::sinusoidalIn);
    case Ease::OutSine:
      return Make(_micros, E::sinusoidalOut);
    case Ease::InOutSine:
      return Make(_micros, E::sinusoidalInOut);
    case Ease::InExpo:
      return Make(_micros, E::exponentialIn);
    case Ease::OutExpo:
      return Make(_micros, E::exponentialOut);
    case Ease::InOutExpo:
      return Make(_micros, E::exponentialInOut);
    case Ease::InCirc:
      return Make(_micros, E::circularIn);
    case Ease::OutCirc:
      return Make(_micros, E::circularOut);
    case Ease::InOutCirc:
      return Make(_micros, E::circularInOut);
    case Ease::InBack:
      return Make(_micros, E::backIn);
    case Ease::OutBack:
      return Make(_micros, E::backOut);
    case Ease::InOutBack:
      return Make(_micros, E::backInOut);
    case Ease::InElastic:
      return Make(_micros, E::elasticIn);
    case Ease::OutElastic:
      return Make(_micros, E::elasticOut);
    case Ease::InOutElastic:
      return Make(_micros, E::elasticInOut);
    case Ease::InBounce:
      return Make(_micros, E::bounceIn);
    case Ease::OutBounce:
      return Make(_micros, E::bounceOut);
    case Ease::InOutBounce:
      return Make(_micros, E::bounceInOut);
  }
  return Make(_micros, E::linear);
}
}  // namespace

Tween::Tween(Object* _owner, Getter _getter, Setter _setter, const Vector3& _target, float _duration)
    : m_owner(_owner),
      m_hadOwner(_owner != nullptr),
      m_getter(std::move(_getter)),
      m_setter(std::move(_setter)),
      m_target(_target),
      m_duration(std::isfinite(_duration) ? std::max(_duration, 0.0F) : 0.0F)
{
}

bool Tween::IsActive() const { return !m_complete && !m_killed && (!m_hadOwner || m_owner.Get() != nullptr); }

void Tween::Kill(bool _complete)
{
  if (!IsActive())
  {
    return;
  }
  if (_complete)
  {
    Finish();
  }
  m_killed = true;
}

void Tween::Start()
{
  m_from = m_getter();
  // At least one microsecond: tweeny divides by the duration.
  const double micros = std::clamp(static_cast<double>(m_duration) * MICROSECONDS, 1.0, 4.0e9);
  m_curve = MakeCurve(static_cast<std::uint32_t>(micros), m_ease);
}

void Tween::Finish()
{
  m_setter(m_target);  // exactly the target, whatever the curve's rounding
  m_complete = true;
  if (m_onComplete)
  {
    const std::function<void()> callback = std::move(m_onComplete);
    m_onComplete = nullptr;
    callback();
  }
}

bool Tween::Advance(float _seconds)
{
  if (!IsActive())
  {
    return false;
  }
  m_elapsed += std::max(0.0, static_cast<double>(_seconds));
  const double running = m_elapsed - m_delay;
  if (running < 0.0)
  {
    return true;
  }
  if (!m_curve)
  {
    Start();
  }
  if (running + END_TOLERANCE >= m_duration)
  {
    Finish();
    return false;
  }
  const float eased = m_curve->seek(static_cast<float>(running / m_duration));
  m_setter(m_from + (m_target - m_from) * eased);
  return true;
}
}  // namespace Platform
