#pragma once
// SplineComponent: a Spline placed in the world by its object. The curve's points are in
// the object's local space; evaluations and projections answer in world space, so a
// road can be moved or turned as a whole.

#include "platform/runtime/Component.h"
#include "platform/spline/Spline.h"

namespace Platform
{
class SplineComponent final : public Component
{
 public:
  const Spline& spline() const { return m_spline; }
  void SetSpline(Spline _spline) { m_spline = std::move(_spline); }

  SplineSample Evaluate(double _percent) const;
  SplineSample EvaluateAtDistance(float _distance) const;
  // The closest curve point to the world point _point within [_from, _to] percent.
  SplineSample Project(const Vector3& _point, double _from = 0.0, double _to = 1.0) const;

 private:
  SplineSample ToWorld(SplineSample _sample) const;

  Spline m_spline;
};
}  // namespace Platform
