/*
 * Sections samples the curve into cross-sections, and Surface, Wall and Lines each sweep flat
 * strips along that one list. The strips and end caps place their corners through At and add them
 * with AddQuad, which gives every quad its own four vertices. Corner order and normal are chosen
 * together for each facing, so a change to one needs the same change to the other.
 */
#include "race/road/RoadGeometry.h"

#include <algorithm>
#include <cmath>

namespace Morvel
{
namespace
{
using Platform::SplineSample;
using Platform::Vector3;

// Lifts the paint off the slab's top, as faces in the same plane would flicker against each other.
constexpr float LINE_LIFT = 0.02F;
constexpr float EDGE_LINE_WIDTH = 0.3F;
constexpr float CENTRE_LINE_WIDTH = 0.25F;
constexpr float DASH_PERIOD = 6.0F;  // metres: a 3 m dash then a 3 m gap

// Offsets follow the section's own right and up vectors, so a banked section tilts whatever is
// built on it.
Vector3 At(const SplineSample& _s, float _lateral, float _height)
{
  return _s.position + _s.right * _lateral + _s.up * _height;
}

// A strip between two lateral offsets along every section, facing _normalSign * up
// (top or bottom) at heights _height.
void HorizontalStrip(RoadMeshData& _mesh, const std::vector<SplineSample>& _sections, float _left, float _right,
                     float _height, bool _facingUp)
{
  // Written as i + 1 < size because size() - 1 would wrap round on an empty list; fewer than two
  // sections add nothing.
  for (size_t i = 0; i + 1 < _sections.size(); ++i)
  {
    const SplineSample& a = _sections[i];
    const SplineSample& b = _sections[i + 1];
    // One normal serves the whole quad, halfway between the up vectors of its two sections.
    const Vector3 normal = glm::normalize(a.up + b.up) * (_facingUp ? 1.0F : -1.0F);
    const float v0 = a.distance;
    const float v1 = b.distance;
    if (_facingUp)
    {
      _mesh.AddQuad(At(a, _left, _height), At(b, _left, _height), At(b, _right, _height), At(a, _right, _height),
                    normal, v0, v1);
    }
    else
    {
      // Left and right swap places here, which keeps the corners clockwise when seen from below.
      _mesh.AddQuad(At(a, _right, _height), At(b, _right, _height), At(b, _left, _height), At(a, _left, _height),
                    normal, v0, v1);
    }
  }
}

// A vertical strip at a lateral offset from _bottom to _top, facing right or left.
void VerticalStrip(RoadMeshData& _mesh, const std::vector<SplineSample>& _sections, float _lateral, float _bottom,
                   float _top, bool _facingRight)
{
  for (size_t i = 0; i + 1 < _sections.size(); ++i)
  {
    const SplineSample& a = _sections[i];
    const SplineSample& b = _sections[i + 1];
    const Vector3 normal = glm::normalize(a.right + b.right) * (_facingRight ? 1.0F : -1.0F);
    if (_facingRight)
    {
      _mesh.AddQuad(At(a, _lateral, _top), At(b, _lateral, _top), At(b, _lateral, _bottom), At(a, _lateral, _bottom),
                    normal, a.distance, b.distance);
    }
    else
    {
      // Starting from the bottom edge instead of the top reverses the winding for a viewer on the
      // left.
      _mesh.AddQuad(At(a, _lateral, _bottom), At(b, _lateral, _bottom), At(b, _lateral, _top), At(a, _lateral, _top),
                    normal, a.distance, b.distance);
    }
  }
}

// The flat faces that close a slab or wall at both ends of the road.
void EndCaps(RoadMeshData& _mesh, const std::vector<SplineSample>& _sections, float _left, float _right, float _bottom,
             float _top)
{
  if (_sections.size() < 2)
  {
    return;
  }
  const SplineSample& first = _sections.front();
  const SplineSample& last = _sections.back();
  // The start cap faces back down the road and the end cap faces onward, so their corners run in
  // opposite lateral order. Both keep the default v range, 0 at the bottom and 1 at the top.
  _mesh.AddQuad(At(first, _left, _bottom), At(first, _left, _top), At(first, _right, _top), At(first, _right, _bottom),
                -first.forward);
  _mesh.AddQuad(At(last, _right, _bottom), At(last, _right, _top), At(last, _left, _top), At(last, _left, _bottom),
                last.forward);
}
}  // namespace

void RoadMeshData::AddQuad(const Platform::Vector3& _a, const Platform::Vector3& _b, const Platform::Vector3& _c,
                           const Platform::Vector3& _d, const Platform::Vector3& _normal, float _v0, float _v1)
{
  // Taken before the corners are inserted, so it is the index of _a.
  const auto base = static_cast<uint32_t>(Positions.size());
  Positions.insert(Positions.end(), {_a, _b, _c, _d});
  Normals.insert(Normals.end(), {_normal, _normal, _normal, _normal});
  // u goes from 0 on the a-b side to 1 on the c-d side. The strips pass road distance as v, so a
  // texture repeats by the metre along the road and does not restart at each quad.
  UVs.insert(UVs.end(), {{0.0F, _v0}, {0.0F, _v1}, {1.0F, _v1}, {1.0F, _v0}});
  // The quad is split along a-c into a-b-c and a-c-d, both wound the same way as the quad.
  Indices.insert(Indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// _other must be a different mesh, since a vector may not insert a range of its own elements.
void RoadMeshData::Append(const RoadMeshData& _other)
{
  const auto base = static_cast<uint32_t>(Positions.size());
  Positions.insert(Positions.end(), _other.Positions.begin(), _other.Positions.end());
  Normals.insert(Normals.end(), _other.Normals.begin(), _other.Normals.end());
  UVs.insert(UVs.end(), _other.UVs.begin(), _other.UVs.end());
  for (const uint32_t index : _other.Indices)
  {
    // The other mesh counts its vertices from 0: after 8 vertices here, its index 3 becomes 11.
    Indices.push_back(base + index);
  }
}

std::vector<SplineSample> RoadGeometry::Sections(const Platform::Spline& _road, float _spacing)
{
  std::vector<SplineSample> sections;
  if (!_road.IsValid())
  {
    return sections;
  }
  const float length = _road.Length();
  // Rounding up keeps the step at or below the spacing: 10 m at 3 m gives 4 steps of 2.5 m. The
  // lower bound of 0.05 guards against a zero or negative spacing, and at least one step gives a
  // very short road both its ends.
  const int count = std::max(1, static_cast<int>(std::ceil(length / std::max(_spacing, 0.05F))));
  for (int i = 0; i <= count; ++i)
  {
    // Computed from i rather than by adding up steps, so rounding errors do not build up and the
    // last section lands on the full length.
    sections.push_back(_road.EvaluateAtDistance(length * static_cast<float>(i) / static_cast<float>(count)));
  }
  return sections;
}

RoadMeshData RoadGeometry::Surface(const std::vector<SplineSample>& _sections, float _width, float _thickness)
{
  RoadMeshData mesh;
  const float half = _width * 0.5F;
  HorizontalStrip(mesh, _sections, -half, half, 0.0F, true);
  HorizontalStrip(mesh, _sections, -half, half, -_thickness, false);
  VerticalStrip(mesh, _sections, half, -_thickness, 0.0F, true);
  VerticalStrip(mesh, _sections, -half, -_thickness, 0.0F, false);
  EndCaps(mesh, _sections, -half, half, -_thickness, 0.0F);
  return mesh;
}

RoadMeshData RoadGeometry::Wall(const std::vector<SplineSample>& _sections, float _lateral, float _thickness,
                                float _height, float _roadThickness)
{
  RoadMeshData mesh;
  // The wall grows away from the centre. At -8 with thickness 0.5, inner is -8 and outer -8.5, so
  // left is -8.5 and right -8.
  const float outward = _lateral >= 0.0F ? 1.0F : -1.0F;
  const float inner = _lateral;
  const float outer = _lateral + outward * _thickness;
  // Sorted because the strips and caps rely on left being the smaller offset; swapped, their faces
  // would turn inside out.
  const float left = std::min(inner, outer);
  const float right = std::max(inner, outer);
  HorizontalStrip(mesh, _sections, left, right, _height, true);
  VerticalStrip(mesh, _sections, right, -_roadThickness, _height, true);
  VerticalStrip(mesh, _sections, left, -_roadThickness, _height, false);
  EndCaps(mesh, _sections, left, right, -_roadThickness, _height);
  return mesh;
}

RoadMeshData RoadGeometry::Lines(const std::vector<SplineSample>& _sections, float _width)
{
  RoadMeshData mesh;
  // The edge lines are centred half a metre in from the road's edge: a 16 m road has them at 7.5
  // m, each covering 7.35 to 7.65 m.
  const float edge = _width * 0.5F - 0.5F;
  HorizontalStrip(mesh, _sections, -edge - EDGE_LINE_WIDTH * 0.5F, -edge + EDGE_LINE_WIDTH * 0.5F, LINE_LIFT, true);
  HorizontalStrip(mesh, _sections, edge - EDGE_LINE_WIDTH * 0.5F, edge + EDGE_LINE_WIDTH * 0.5F, LINE_LIFT, true);
  // Dashes: the centre strip only over the sections in the first half of each period.
  std::vector<SplineSample> dash;
  for (const SplineSample& section : _sections)
  {
    // The remainder places a section within its period: 7 m gives 1 and is painted, 10 m gives 4
    // and falls in the gap.
    const bool on = std::fmod(section.distance, DASH_PERIOD) < DASH_PERIOD * 0.5F;
    if (on)
    {
      dash.push_back(section);
    }
    else
    {
      // The first section in a gap draws the dash collected so far. Clearing it stops the next
      // dash from being joined across the gap, and further gap sections find it empty and draw
      // nothing.
      HorizontalStrip(mesh, dash, -CENTRE_LINE_WIDTH * 0.5F, CENTRE_LINE_WIDTH * 0.5F, LINE_LIFT, true);
      dash.clear();
    }
  }
  // A dash still open at the end of the road has no gap section after it to draw it.
  HorizontalStrip(mesh, dash, -CENTRE_LINE_WIDTH * 0.5F, CENTRE_LINE_WIDTH * 0.5F, LINE_LIFT, true);
  return mesh;
}
}  // namespace Morvel
