/*
 * Stateless vector and rotation arithmetic; SmoothDamp alone carries something between calls, the
 * velocity its caller stores. Degenerate input, such as zero lengths, zero times or an empty
 * range, gets a defined result instead of a division by zero.
 */
#include "race/RaceMath.h"

#include <algorithm>
#include <cmath>

namespace Morvel
{
using Platform::Quaternion;
using Platform::Vector3;

Quaternion RaceMath::FromToRotation(const Vector3& _from, const Vector3& _to)
{
  const float fromLength = glm::length(_from);
  const float toLength = glm::length(_to);
  if (fromLength < 1e-6F || toLength < 1e-6F)
  {
    return Platform::IdentityRotation();
  }
  const Vector3 a = _from / fromLength;
  const Vector3 b = _to / toLength;
  // Rounding can push the dot product of two unit vectors just past 1, and std::acos would then
  // return NaN.
  const float cosine = std::clamp(glm::dot(a, b), -1.0F, 1.0F);
  // Nearly parallel directions leave a cross product too short to normalise below.
  if (cosine > 1.0F - 1e-6F)
  {
    return Platform::IdentityRotation();
  }
  if (cosine < -1.0F + 1e-6F)
  {
    // Opposite directions: any perpendicular axis will do; prefer one in the ground plane.
    Vector3 axis = glm::cross(Platform::Axis::UP, a);
    // A vertical direction is parallel to UP, so that cross product vanishes; RIGHT is then
    // perpendicular to it.
    if (glm::length(axis) < 1e-6F)
    {
      axis = glm::cross(Platform::Axis::RIGHT, a);
    }
    return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  const Vector3 axis = glm::normalize(glm::cross(a, b));
  return glm::angleAxis(std::acos(cosine), axis);
}

Quaternion RaceMath::Slerp(const Quaternion& _a, const Quaternion& _b, float _t)
{
  return glm::normalize(glm::slerp(_a, _b, std::clamp(_t, 0.0F, 1.0F)));
}

Vector3 RaceMath::SmoothDamp(const Vector3& _current, const Vector3& _target, Vector3& _velocity, float _smoothTime,
                             float _deltaTime)
{
  if (_smoothTime <= 0.0F || _deltaTime <= 0.0F)
  {
    _velocity = Vector3(0.0F);
    return _target;
  }
  // The usual closed-form approximation of a critically damped spring.
  const float omega = 2.0F / _smoothTime;
  const float x = omega * _deltaTime;
  // This approximates exp(-x). With _smoothTime 0.5 and _deltaTime 0.1, omega is 4, x is 0.4 and
  // decay about 0.670; from rest at distance 1, the remaining distance becomes 1.4 * 0.670, about
  // 0.94.
  const float decay = 1.0F / (1.0F + x + 0.48F * x * x + 0.235F * x * x * x);
  const Vector3 change = _current - _target;
  const Vector3 temp = (_velocity + omega * change) * _deltaTime;
  _velocity = (_velocity - omega * temp) * decay;
  Vector3 result = _target + (change + temp) * decay;
  // Never overshoot the target.
  if (glm::dot(_target - _current, result - _target) > 0.0F)
  {
    result = _target;
    // The result now equals the target, so this leaves a velocity of zero.
    _velocity = (result - _target) / _deltaTime;
  }
  return result;
}

float RaceMath::Lerp(float _a, float _b, float _t) { return _a + (_b - _a) * std::clamp(_t, 0.0F, 1.0F); }

Vector3 RaceMath::Lerp(const Vector3& _a, const Vector3& _b, float _t)
{
  return _a + (_b - _a) * std::clamp(_t, 0.0F, 1.0F);
}

float RaceMath::Remap(float _value, float _fromMin, float _fromMax, float _toMin, float _toMax)
{
  // An empty source range has no slope to map with. Otherwise 15 from [0, 10] onto [0, 100] gives
  // 150, outside the target range.
  if (std::abs(_fromMax - _fromMin) < 1e-9F)
  {
    return _toMin;
  }
  return _toMin + (_value - _fromMin) * (_toMax - _toMin) / (_fromMax - _fromMin);
}
}  // namespace Morvel
