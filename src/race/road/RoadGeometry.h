#pragma once
// RoadGeometry: the level's road extruded along its curve: the driving surface (a slab of
// the road's width and thickness), a wall along each edge and the painted lines. The
// road is cut into cross-sections every few metres; each cross-section stands square to
// the curve and tilts with the road's up vector, so slopes and banking come out right.

#include <vector>

#include "platform/spline/Spline.h"
#include "race/road/RoadMeshData.h"

namespace Morvel
{
class RoadGeometry
{
 public:
  // Samples every _spacing metres from start to end; both ends always included.
  static std::vector<Platform::SplineSample> Sections(const Platform::Spline& _road, float _spacing);
  // The slab: its top lies on the curve, _thickness deep.
  static RoadMeshData Surface(const std::vector<Platform::SplineSample>& _sections, float _width, float _thickness);
  // A wall whose inner face is at _lateral metres right of the centre (negative: left),
  // extending _thickness outwards and _height above the surface, down to the slab's bottom.
  static RoadMeshData Wall(const std::vector<Platform::SplineSample>& _sections, float _lateral, float _thickness,
                           float _height, float _roadThickness);
  // Edge lines and a dashed centre line, a hair above the surface.
  static RoadMeshData Lines(const std::vector<Platform::SplineSample>& _sections, float _width);
};
}  // namespace Morvel
