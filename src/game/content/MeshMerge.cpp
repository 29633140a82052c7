/*
 * Appends each part's transformed vertices to shared arrays, which Build copies into a new mesh,
 * leaving the merge usable.
 */
#include "game/content/MeshMerge.h"

namespace Morvel
{
void MeshMerge::Add(const Platform::Mesh& _part, const Platform::Vector3& _position,
                    const Platform::Quaternion& _rotation, const Platform::Vector4& _color)
{
  const auto base = static_cast<uint32_t>(m_vertices.size());
  const auto& vertices = _part.vertices();
  const auto& normals = _part.normals();
  const auto& uv = _part.uv();
  for (size_t i = 0; i < vertices.size(); ++i)
  {
    m_vertices.push_back(_position + _rotation * vertices[i]);
    // A missing normal or UV gets a default, keeping all the vertex arrays equally long.
    m_normals.push_back(i < normals.size() ? _rotation * normals[i] : Platform::Axis::UP);
    m_uv.push_back(i < uv.size() ? uv[i] : Platform::Vector2{0.0F});
    m_colors.push_back(_color);
  }
  for (const uint32_t index : _part.triangles())
  {
    // Indices shift past the earlier vertices: with 24 already stored, index 0 becomes 24.
    m_triangles.push_back(base + index);
  }
}

std::shared_ptr<Platform::Mesh> MeshMerge::Build(const std::string& _name) const
{
  auto mesh = std::make_shared<Platform::Mesh>(_name);
  mesh->SetGeometry(m_vertices, m_triangles, m_normals, m_uv, m_colors);
  return mesh;
}
}  // namespace Morvel
