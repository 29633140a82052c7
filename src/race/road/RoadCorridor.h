#pragma once
// RoadCorridor: the space a race car belongs in: over the road between its walls, from
// a little under the surface up to the top of the barriers, from the road's start to its
// end. A point is located by projecting it onto the road's curve; its lateral offset and
// height are measured in the road's own frame at that point, so bends and slopes count
// the same as straights. Works in the curve's space (level roads are not turned).

#include "platform/runtime/MathTypes.h"
#include "platform/spline/Spline.h"

namespace Morvel
{
struct RoadCorridorShape
{
  float HalfWidth = 8.0F;  // centre line to the inner face of a wall
  float Below = 2.0F;      // metres under the surface still inside (a sphere rolling over a seam)
  float Above = 12.0F;     // metres over the surface still inside (a car thrown up between the barriers)
  float PastEnds = 2.0F;   // metres before the start and after the end still inside
};

class RoadCorridor
{
 public:
  struct Place
  {
    float Distance = 0.0F;  // along the road from its start
    float Lateral = 0.0F;   // to the road's right
    float Height = 0.0F;    // over the surface
    float Along = 0.0F;     // past the nearest end (0 between the ends)
    bool Inside = false;
  };

  RoadCorridor(const Platform::Spline& _road, const RoadCorridorShape& _shape) : m_road(_road), m_shape(_shape) {}

  Place Locate(const Platform::Vector3& _point) const;
  const RoadCorridorShape& Shape() const { return m_shape; }

 private:
  const Platform::Spline& m_road;
  RoadCorridorShape m_shape;
};
}  // namespace Morvel
