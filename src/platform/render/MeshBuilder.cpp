/*
 * Computes the vertices and triangles of simple shapes and of profiles swept along a path, and
 * returns each as a new shared mesh. The shape functions fill a local Builder: Add appends a
 * vertex and returns its index, Triangle and Quad join those indices, and Finish moves the arrays
 * into the mesh. Corners must be added before a triangle names them, because the winding test
 * reads their positions. Callers pass an outward direction, so corner order need not be worked out
 * by hand. Segment, ring and cell counts that are too small are raised, not refused.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Console.h"

namespace Platform
{
namespace
{
constexpr float PI = 3.14159265358979F;

// Collects vertices and triangles; triangles are turned to face their intended side.
struct Builder
{
  // vertices, normals and uv run in parallel: entry i of each describes the same vertex, which is
  // why Add pushes to all three together. triangles holds three indices into them per triangle.
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<uint32_t> triangles;

  uint32_t Add(const Vector3& _position, const Vector3& _normal, const Vector2& _uv)
  {
    vertices.push_back(_position);
    normals.push_back(_normal);
    uv.push_back(_uv);
    return static_cast<uint32_t>(vertices.size() - 1);
  }

  // Emits the triangle so that its winding normal agrees with _outward.
  void Triangle(uint32_t _a, uint32_t _b, uint32_t _c, const Vector3& _outward)
  {
    // The cross product points to one side of the triangle and its sign flips with the winding, so
    // swapping two corners is enough to turn it. Only the sign of the dot product counts, so
    // _outward need not be unit length. A triangle without area gives 0 and keeps its order.
    const Vector3 face = glm::cross(vertices[_b] - vertices[_a], vertices[_c] - vertices[_a]);
    if (glm::dot(face, _outward) < 0.0F)
    {
      std::swap(_b, _c);
    }
    triangles.insert(triangles.end(), {_a, _b, _c});
  }

  // a-b-c-d around the quad in either direction.
  void Quad(uint32_t _a, uint32_t _b, uint32_t _c, uint32_t _d, const Vector3& _outward)
  {
    // The quad is split along the a-c diagonal, so a and c must be opposite corners. Each half is
    // turned on its own.
    Triangle(_a, _b, _c, _outward);
    Triangle(_a, _c, _d, _outward);
  }

  // Moves the arrays out, so the builder must not be used for more geometry afterwards.
  std::shared_ptr<Mesh> Finish(const char* _name)
  {
    auto mesh = std::make_shared<Mesh>(_name);
    mesh->SetGeometry(std::move(vertices), std::move(triangles), std::move(normals), std::move(uv));
    return mesh;
  }
};
}  // namespace

// Each face gets four vertices of its own, 24 in all, because a corner shared by three faces would
// need three different normals.
std::shared_ptr<Mesh> MeshBuilder::Box(const Vector3& _size)
{
  Builder builder;
  // The absolute value keeps a negative size from putting a face on the side opposite to its
  // normal.
  const Vector3 half = glm::abs(_size) * 0.5F;
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& normal : normals)
  {
    // Two in-plane axes of the face; their orientation only matters for texture coordinates.
    const Vector3 v = std::abs(normal.y) > 0.5F ? Axis::FORWARD : Axis::UP;
    const Vector3 u = glm::cross(v, -normal);
    // Products of vectors go component by component, so each axis picks its own half extent. For
    // size (2, 4, 6) and normal +X, centre is (1, 0, 0) and the in-plane steps are 2 along Y and 3
    // along Z, giving corners (1, ±2, ±3).
    const Vector3 centre = normal * half;
    const Vector3 du = u * half;
    const Vector3 dv = v * half;
    const uint32_t a = builder.Add(centre - du - dv, normal, {0, 0});
    const uint32_t b = builder.Add(centre - du + dv, normal, {0, 1});
    const uint32_t c = builder.Add(centre + du + dv, normal, {1, 1});
    const uint32_t d = builder.Add(centre + du - dv, normal, {1, 0});
    builder.Quad(a, b, c, d, normal);
  }
  return builder.Finish("Box");
}

std::shared_ptr<Mesh> MeshBuilder::Sphere(float _radius, int _longitudeSegments, int _latitudeRings)
{
  Builder builder;
  const int segments = std::max(_longitudeSegments, 3);
  // Two rings are the least that work: with one, both edges of the band would lie at the poles and
  // no triangle would have area.
  const int rings = std::max(_latitudeRings, 2);
  for (int ring = 0; ring <= rings; ++ring)
  {
    const float theta = PI * static_cast<float>(ring) / static_cast<float>(rings);
    // Runs to segments inclusive: the last column repeats the positions of the first but carries u
    // = 1 instead of 0, so the texture does not run backwards across the seam.
    for (int segment = 0; segment <= segments; ++segment)
    {
      const float phi = 2.0F * PI * static_cast<float>(segment) / static_cast<float>(segments);
      const Vector3 normal{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
      builder.Add(normal * _radius, normal,
                  {static_cast<float>(segment) / static_cast<float>(segments),
                   1.0F - static_cast<float>(ring) / static_cast<float>(rings)});
    }
  }
  // Vertices were added ring by ring with segments + 1 in each. With 24 segments, ring 2 and
  // segment 3 give 2 * 25 + 3 = 53.
  const auto index = [segments](int _ring, int _segment)
  { return static_cast<uint32_t>(_ring * (segments + 1) + _segment); };
  for (int ring = 0; ring < rings; ++ring)
  {
    for (int segment = 0; segment < segments; ++segment)
    {
      const uint32_t a = index(ring, segment);
      const uint32_t b = index(ring, segment + 1);
      const uint32_t c = index(ring + 1, segment + 1);
      const uint32_t d = index(ring + 1, segment);
      // The sum of the corner normals points out of the middle of the patch; its length does not
      // matter to the winding test.
      const Vector3 outward = builder.normals[a] + builder.normals[b] + builder.normals[c] + builder.normals[d];
      // At the poles two corners coincide: emit only the triangle with area.
      if (ring == 0)
      {
        builder.Triangle(a, c, d, outward);
      }
      else if (ring == rings - 1)
      {
        builder.Triangle(a, b, c, outward);
      }
      else
      {
        builder.Quad(a, b, c, d, outward);
      }
    }
  }
  return builder.Finish("Sphere");
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float _radius, float _height, int _segments)
{
  Builder builder;
  // At least three sides also keeps n0 + n1 below usable: with two, the normals would be opposite
  // and cancel out.
  const int segments = std::max(_segments, 3);
  const float half = std::abs(_height) * 0.5F;
  for (int segment = 0; segment < segments; ++segment)
  {
    const float phi0 = 2.0F * PI * static_cast<float>(segment) / static_cast<float>(segments);
    const float phi1 = 2.0F * PI * static_cast<float>(segment + 1) / static_cast<float>(segments);
    const Vector3 n0{std::cos(phi0), 0.0F, std::sin(phi0)};
    const Vector3 n1{std::cos(phi1), 0.0F, std::sin(phi1)};
    const float u0 = static_cast<float>(segment) / static_cast<float>(segments);
    const float u1 = static_cast<float>(segment + 1) / static_cast<float>(segments);
    // Side corners are separate from the cap corners at the same positions, since their normals
    // point outwards and not along the axis. Each segment adds 4 side and 6 cap vertices, so 24
    // segments make 240 vertices and 96 triangles.
    const uint32_t a = builder.Add(n0 * _radius + Vector3(0, -half, 0), n0, {u0, 0});
    const uint32_t b = builder.Add(n0 * _radius + Vector3(0, half, 0), n0, {u0, 1});
    const uint32_t c = builder.Add(n1 * _radius + Vector3(0, half, 0), n1, {u1, 1});
    const uint32_t d = builder.Add(n1 * _radius + Vector3(0, -half, 0), n1, {u1, 0});
    builder.Quad(a, b, c, d, n0 + n1);
    for (const float side : {1.0F, -1.0F})
    {
      const Vector3 normal{0.0F, side, 0.0F};
      const uint32_t centre = builder.Add({0.0F, side * half, 0.0F}, normal, {0.5F, 0.5F});
      // Maps the unit circle into the texture square: n0.x from -1 to 1 becomes u from 0 to 1,
      // whatever the radius.
      const uint32_t e = builder.Add(n0 * _radius + normal * half, normal, {0.5F + n0.x * 0.5F, 0.5F + n0.z * 0.5F});
      const uint32_t f = builder.Add(n1 * _radius + normal * half, normal, {0.5F + n1.x * 0.5F, 0.5F + n1.z * 0.5F});
      builder.Triangle(centre, e, f, normal);
    }
  }
  return builder.Finish("Cylinder");
}

std::shared_ptr<Mesh> MeshBuilder::Plane(float _width, float _depth, int _subdivisions)
{
  Builder builder;
  const int cells = std::max(_subdivisions, 1);
  for (int row = 0; row <= cells; ++row)
  {
    for (int column = 0; column <= cells; ++column)
    {
      const float u = static_cast<float>(column) / static_cast<float>(cells);
      const float v = static_cast<float>(row) / static_cast<float>(cells);
      // Subtracting 0.5 centres the grid: width 10 with two cells puts columns at x = -5, 0 and 5.
      // Neighbouring cells share these vertices, as the normal is the same everywhere.
      builder.Add({(u - 0.5F) * _width, 0.0F, (v - 0.5F) * _depth}, Axis::UP, {u, v});
    }
  }
  for (int row = 0; row < cells; ++row)
  {
    for (int column = 0; column < cells; ++column)
    {
      const auto at = [cells](int _row, int _column) { return static_cast<uint32_t>(_row * (cells + 1) + _column); };
      builder.Quad(at(row, column), at(row + 1, column), at(row + 1, column + 1), at(row, column + 1), Axis::UP);
    }
  }
  return builder.Finish("Plane");
}

std::shared_ptr<Mesh> MeshBuilder::Quad(float _size) { return Plane(_size, _size, 1); }

std::shared_ptr<Mesh> MeshBuilder::Extrude(const std::vector<Vector3>& _path, const std::vector<Vector2>& _profile,
                                           const Vector3& _up)
{
  if (_path.size() < 2 || _profile.size() < 2)
  {
    Console::Error("MeshBuilder::Extrude: a path and a profile need at least two points each");
    return std::make_shared<Mesh>("Extrusion");
  }
  // One frame (right, up) per path point, from the averaged direction of its segments.
  std::vector<Vector3> rights(_path.size());
  std::vector<Vector3> ups(_path.size());
  std::vector<float> distance(_path.size(), 0.0F);
  for (size_t i = 0; i < _path.size(); ++i)
  {
    // An inner point takes the direction from its previous to its next neighbour; the first and
    // last points use themselves for the missing one and so follow their single segment.
    const Vector3 previous = _path[i > 0 ? i - 1 : i];
    const Vector3 next = _path[std::min(i + 1, _path.size() - 1)];
    Vector3 forward = next - previous;
    // Coinciding neighbours give no direction, and normalizing a zero vector would spread NaN into
    // the mesh, so a fixed axis stands in. The same goes for right when the path runs along _up.
    forward = glm::length(forward) > 1e-6F ? glm::normalize(forward) : Axis::FORWARD;
    Vector3 right = glm::cross(_up, forward);
    right = glm::length(right) > 1e-6F ? glm::normalize(right) : Axis::RIGHT;
    rights[i] = right;
    // Rebuilt from forward and right, so the profile stays square to the path on slopes, where _up
    // itself would lean. For forward (0, 0, 1) and _up (0, 1, 0), right is (1, 0, 0) and this is
    // (0, 1, 0).
    ups[i] = glm::cross(forward, right);
    if (i > 0)
    {
      distance[i] = distance[i - 1] + glm::length(_path[i] - _path[i - 1]);
    }
  }
  std::vector<float> across(_profile.size(), 0.0F);
  for (size_t j = 1; j < _profile.size(); ++j)
  {
    across[j] = across[j - 1] + glm::length(_profile[j] - _profile[j - 1]);
  }
  // The floor avoids dividing by zero when all profile points coincide.
  const float profileLength = std::max(across.back(), 1e-6F);

  Builder builder;
  // Each profile edge becomes a strip with vertices of its own, so bends in the profile stay sharp
  // while the strip shades smoothly along the path. Three profile points and ten path points give
  // 2 * 2 * 10 = 40 vertices.
  for (size_t j = 0; j + 1 < _profile.size(); ++j)
  {
    const Vector2 edge = _profile[j + 1] - _profile[j];
    // An edge of (4, 0) gives (0, 1), which faces up. Listing the profile the other way round
    // flips the surface.
    const Vector2 normal2 = glm::length(edge) > 1e-6F ? glm::normalize(Vector2(-edge.y, edge.x)) : Vector2(0, 1);
    uint32_t previousLeft = 0;
    uint32_t previousRight = 0;
    for (size_t i = 0; i < _path.size(); ++i)
    {
      const auto place = [&](const Vector2& _p) { return _path[i] + rights[i] * _p.x + ups[i] * _p.y; };
      const Vector3 normal = glm::normalize(rights[i] * normal2.x + ups[i] * normal2.y);
      const uint32_t left = builder.Add(place(_profile[j]), normal, {across[j] / profileLength, distance[i]});
      const uint32_t right = builder.Add(place(_profile[j + 1]), normal, {across[j + 1] / profileLength, distance[i]});
      if (i > 0)
      {
        builder.Quad(previousLeft, left, right, previousRight, builder.normals[left] + builder.normals[previousLeft]);
      }
      previousLeft = left;
      previousRight = right;
    }
  }
  return builder.Finish("Extrusion");
}
}  // namespace Platform
