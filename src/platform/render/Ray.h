#pragma once
// Ray: a half-line from an origin along a unit direction (screen picks, aiming).

#include "platform/runtime/MathTypes.h"

namespace Platform
{
struct Ray
{
  Vector3 origin{0.0F};
  Vector3 direction{0.0F, 0.0F, 1.0F};
  Vector3 GetPoint(float _distance) const { return origin + direction * _distance; }
};
}  // namespace Platform
