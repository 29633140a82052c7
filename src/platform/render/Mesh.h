#pragma once
// Mesh: triangles with positions, normals, texture coordinates and optional vertex
// colours, in the object's local space. Meshes are shared (std::shared_ptr) between the
// renderers that show them; the GL backend keeps a GPU copy keyed by id() and re-uploads
// it when version() changes, so edit a mesh only through its setters.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/runtime/MathTypes.h"

namespace Platform
{
struct Bounds
{
  Vector3 min{0.0F};
  Vector3 max{0.0F};
  Vector3 center() const { return (min + max) * 0.5F; }
  Vector3 size() const { return max - min; }
};

class Mesh
{
 public:
  explicit Mesh(std::string _name = "Mesh");

  const std::string& name() const { return m_name; }
  uint64_t id() const { return m_id; }
  uint64_t version() const { return m_version; }

  const std::vector<Vector3>& vertices() const { return m_vertices; }
  const std::vector<Vector3>& normals() const { return m_normals; }
  const std::vector<Vector2>& uv() const { return m_uv; }
  const std::vector<Vector4>& colors() const { return m_colors; }
  const std::vector<uint32_t>& triangles() const { return m_triangles; }
  const Bounds& bounds() const { return m_bounds; }
  int vertexCount() const { return static_cast<int>(m_vertices.size()); }

  // Replaces the geometry. Missing normals are computed, missing texture coordinates
  // and colours are left empty (the shaders read white and (0,0)). Indices that point
  // past the vertices are a data fault: reported, and the mesh keeps its old geometry.
  bool SetGeometry(std::vector<Vector3> _vertices, std::vector<uint32_t> _triangles, std::vector<Vector3> _normals = {},
                   std::vector<Vector2> _uv = {}, std::vector<Vector4> _colors = {});
  // Moves the vertices, as many as there are, in place: triangles, texture coordinates
  // and colours stay, normals are computed again. A dent or a wobble then changes the
  // mesh without new storage. Another count is refused (reported, nothing changes).
  bool SetVertices(std::span<const Vector3> _vertices);
  void RecalculateNormals();

 private:
  void RecalculateBounds();

  std::string m_name;
  uint64_t m_id;
  uint64_t m_version = 0;
  std::vector<Vector3> m_vertices;
  std::vector<Vector3> m_normals;
  std::vector<Vector2> m_uv;
  std::vector<Vector4> m_colors;
  std::vector<uint32_t> m_triangles;
  Bounds m_bounds;
};
}  // namespace Platform
