#include "race/road/RoadCorridor.h"

#include <cmath>

namespace Morvel
{
RoadCorridor::Place RoadCorridor::Locate(const Platform::Vector3& _point) const
{
  Place place;
  if (!m_road.IsValid())
  {
    return place;
  }
  const Platform::SplineSample sample = m_road.Project(_point);
  const Platform::Vector3 offset = _point - sample.position;
  place.Distance = sample.distance;
  place.Lateral = glm::dot(offset, sample.right);
  place.Height = glm::dot(offset, sample.up);
  // Off either end the projection stops at the end point and the offset runs along the
  // road's own direction there.
  // The projection's distance at an end is only as exact as its search.
  constexpr float END_TOLERANCE = 0.05F;
  const float along = glm::dot(offset, sample.forward);
  if (sample.distance <= END_TOLERANCE && along < 0.0F)
  {
    place.Along = -along;
  }
  else if (sample.distance >= m_road.Length() - END_TOLERANCE && along > 0.0F)
  {
    place.Along = along;
  }
  place.Inside = std::abs(place.Lateral) <= m_shape.HalfWidth && place.Height >= -m_shape.Below &&
                 place.Height <= m_shape.Above && place.Along <= m_shape.PastEnds;
  return place;
}
}  // namespace Morvel
