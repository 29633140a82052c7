/*
 * Answers a local-space spline's queries in world space: a point to project is taken into the
 * object's space first, and each resulting sample is carried back out through ToWorld.
 */
#include "platform/spline/SplineComponent.h"

#include "platform/runtime/Transform.h"

namespace Platform
{
SplineSample SplineComponent::Evaluate(double _percent) const { return ToWorld(m_spline.Evaluate(_percent)); }

SplineSample SplineComponent::EvaluateAtDistance(float _distance) const
{
  return ToWorld(m_spline.EvaluateAtDistance(_distance));
}

SplineSample SplineComponent::Project(const Vector3& _point, double _from, double _to) const
{
  return ToWorld(m_spline.Project(transform().InverseTransformPoint(_point), _from, _to));
}

// Only the position and the three directions are converted. Distance and percent stay as measured
// along the local curve.
SplineSample SplineComponent::ToWorld(SplineSample _sample) const
{
  const Transform& t = transform();
  _sample.position = t.TransformPoint(_sample.position);
  _sample.forward = t.TransformDirection(_sample.forward);
  _sample.up = t.TransformDirection(_sample.up);
  _sample.right = t.TransformDirection(_sample.right);
  return _sample;
}
}  // namespace Platform
