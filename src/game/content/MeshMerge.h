#pragma once
// MeshMerge: many coloured boxes and cylinders baked into one mesh with vertex colours,
// so a car's trim or a field of trees is one draw instead of dozens (the lit shader
// multiplies the base colour by the vertex colour; merged meshes use a white material).

#include <memory>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/runtime/MathTypes.h"

namespace Morvel
{
class MeshMerge
{
 public:
  // Adds _part, placed at _position turned by _rotation, painted _color.
  void Add(const Platform::Mesh& _part, const Platform::Vector3& _position, const Platform::Quaternion& _rotation,
           const Platform::Vector4& _color);
  bool Empty() const { return m_vertices.empty(); }
  std::shared_ptr<Platform::Mesh> Build(const std::string& _name) const;

 private:
  std::vector<Platform::Vector3> m_vertices;
  std::vector<Platform::Vector3> m_normals;
  std::vector<Platform::Vector2> m_uv;
  std::vector<Platform::Vector4> m_colors;
  std::vector<uint32_t> m_triangles;
};
}  // namespace Morvel
