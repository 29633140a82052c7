#pragma once
// RoadMeshData: triangles of the road as plain arrays, made once per level and handed to
// both the road's renderer and its collider, so what the player sees is what the car
// rolls on.

#include <cstdint>
#include <vector>

#include "platform/runtime/MathTypes.h"

namespace Morvel
{
struct RoadMeshData
{
  std::vector<Platform::Vector3> Positions;
  std::vector<Platform::Vector3> Normals;
  std::vector<Platform::Vector2> UVs;
  std::vector<uint32_t> Indices;  // three per triangle, clockwise seen from outside (left-handed)

  size_t TriangleCount() const { return Indices.size() / 3; }
  // Appends a quad a-b-c-d (in order around its edge) with one normal.
  void AddQuad(const Platform::Vector3& _a, const Platform::Vector3& _b, const Platform::Vector3& _c,
               const Platform::Vector3& _d, const Platform::Vector3& _normal, float _v0 = 0.0F, float _v1 = 1.0F);
  void Append(const RoadMeshData& _other);
};
}  // namespace Morvel
