#include "platform/render/Frustum.h"

#include <algorithm>
#include <cmath>

namespace Platform
{
Frustum::Frustum() = default;

Frustum Frustum::FromViewProjection(const Matrix4& _viewProjection)
{
  // A clip-space point is inside while w+x, w-x, w+y, w-y, w+z and w-z are all >= 0; each is
  // the dot product of the world point with a sum of two rows of the matrix (glm indexes
  // columns first).
  const auto row = [&_viewProjection](int _i)
  { return Vector4(_viewProjection[0][_i], _viewProjection[1][_i], _viewProjection[2][_i], _viewProjection[3][_i]); };
  const Vector4 w = row(3);
  const std::array<Vector4, 6> planes = {w + row(0), w - row(0), w + row(1), w - row(1), w + row(2), w - row(2)};
  Frustum frustum;
  frustum.m_everything = false;
  Lanes& lanes = frustum.m_planes;
  lanes.offset.fill(1.0F);  // the padding lanes: every point lies inside
  for (size_t i = 0; i < planes.size(); ++i)
  {
    const float length = glm::length(Vector3(planes[i]));
    if (!(length > 1e-20F) || !std::isfinite(length))
    {
      // A degenerate matrix has no planes to trust: keep everything, as without culling.
      return {};
    }
    const Vector4 plane = planes[i] / length;
    lanes.x[i] = plane.x;
    lanes.y[i] = plane.y;
    lanes.z[i] = plane.z;
    lanes.offset[i] = plane.w;
    lanes.absX[i] = std::abs(plane.x);
    lanes.absY[i] = std::abs(plane.y);
    lanes.absZ[i] = std::abs(plane.z);
  }
  return frustum;
}

bool Frustum::MayShow(const Bounds& _local, const Matrix4& _model) const
{
  return m_everything || MayShow(_local, _model, Vector3(_model * Vector4(_local.center(), 1.0F)));
}

bool Frustum::MayShow(const Bounds& _local, const Matrix4& _model, const Vector3& _placedCentre) const
{
  if (m_everything)
  {
    return true;
  }
  // The world box around the placed local box: its centre moved, its half-sizes spread
  // over the world axes by the absolute values of the matrix (exact for any rotation,
  // scale or mirror).
  const Vector3 localHalf = _local.size() * 0.5F;
  const Vector3& centre = _placedCentre;
  const Vector3 half = glm::abs(Vector3(_model[0])) * localHalf.x + glm::abs(Vector3(_model[1])) * localHalf.y +
                       glm::abs(Vector3(_model[2])) * localHalf.z;
  return MayShow(centre, half);
}

bool Frustum::MayShow(const Vector3& _centre, const Vector3& _halfSize) const
{
  if (m_everything)
  {
    return true;
  }
  const Lanes& p = m_planes;
  // How far the box's corner furthest along each plane's normal lies inside it, all eight
  // lanes at once (no branch in the loop, so the compiler runs it on vector registers).
  std::array<float, LANES> reach{};
  for (size_t i = 0; i < LANES; ++i)
  {
    reach[i] = p.x[i] * _centre.x + p.y[i] * _centre.y + p.z[i] * _centre.z + p.offset[i] + p.absX[i] * _halfSize.x +
               p.absY[i] * _halfSize.y + p.absZ[i] * _halfSize.z;
  }
  float nearest = reach[0];
  for (size_t i = 1; i < LANES; ++i)
  {
    nearest = std::min(nearest, reach[i]);
  }
  // A NaN reach is kept (std::min keeps the first of a pair it cannot order): a broken
  // pose is drawn, as it was before culling.
  return !(nearest < -SLACK);
}
}  // namespace Platform
