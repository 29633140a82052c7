#pragma once
// RaceMath: the small vector and rotation helpers the race's moving parts share (the
// camera's spring, the cannon's aim, splats laid on a surface).

#include "platform/runtime/MathTypes.h"

namespace Morvel
{
class RaceMath
{
 public:
  // The shortest rotation that turns direction _from onto direction _to (identity for a
  // zero vector; a half turn about a perpendicular axis for opposite directions).
  static Platform::Quaternion FromToRotation(const Platform::Vector3& _from, const Platform::Vector3& _to);
  // Spherical interpolation by _t clamped to [0, 1], along the shorter arc.
  static Platform::Quaternion Slerp(const Platform::Quaternion& _a, const Platform::Quaternion& _b, float _t);
  // A critically damped spring from _current towards _target: reaches it in about
  // _smoothTime seconds; _velocity is the spring's state between calls. With a smoothing
  // time of 0 (or a zero step) the target is reached at once and the velocity cleared.
  static Platform::Vector3 SmoothDamp(const Platform::Vector3& _current, const Platform::Vector3& _target,
                                      Platform::Vector3& _velocity, float _smoothTime, float _deltaTime);
  // Linear interpolation by _t clamped to [0, 1].
  static float Lerp(float _a, float _b, float _t);
  static Platform::Vector3 Lerp(const Platform::Vector3& _a, const Platform::Vector3& _b, float _t);
  // _value mapped linearly from [_fromMin, _fromMax] onto [_toMin, _toMax], not clamped.
  static float Remap(float _value, float _fromMin, float _fromMax, float _toMin, float _toMax);
};
}  // namespace Morvel
