/*
 * Keeps a mesh's arrays consistent with each other and with the derived normals and bounds. Both
 * setters check their input before touching any member, then store it, refresh the derived data
 * and raise the version that tells users of the mesh to upload again. Ids come from one shared
 * counter, so no two constructed meshes get the same one.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "platform/runtime/Console.h"

namespace Platform
{
namespace
{
// Atomic, so meshes may be constructed on several threads at once.
std::atomic<uint64_t> g_nextMeshId{1};
}

Mesh::Mesh(std::string _name) : m_name(std::move(_name)), m_id(g_nextMeshId++) {}

bool Mesh::SetGeometry(std::vector<Vector3> _vertices, std::vector<uint32_t> _triangles, std::vector<Vector3> _normals,
                       std::vector<Vector2> _uv, std::vector<Vector4> _colors)
{
  const size_t count = _vertices.size();
  bool valid = _triangles.size() % 3 == 0;
  for (uint32_t index : _triangles)
  {
    // Every index is checked here because RecalculateNormals uses them without a bounds check.
    valid = valid && index < count;
  }
  valid = valid && (_normals.empty() || _normals.size() == count) && (_uv.empty() || _uv.size() == count) &&
          (_colors.empty() || _colors.size() == count);
  if (!valid)
  {
    Console::Error("Mesh '" + m_name + "': geometry rejected (index out of range or attribute count mismatch)");
    return false;
  }
  m_vertices = std::move(_vertices);
  m_triangles = std::move(_triangles);
  m_normals = std::move(_normals);
  m_uv = std::move(_uv);
  m_colors = std::move(_colors);
  // This raises the version too, so one call may add 2; compare versions for difference, not for a
  // step of 1.
  if (m_normals.empty())
  {
    RecalculateNormals();
  }
  RecalculateBounds();
  ++m_version;
  return true;
}

bool Mesh::SetVertices(std::span<const Vector3> _vertices)
{
  if (_vertices.size() != m_vertices.size())
  {
    Console::Error("Mesh '" + m_name + "': " + std::to_string(_vertices.size()) + " vertices given for " +
                   std::to_string(m_vertices.size()));
    return false;
  }
  // Copies into the existing storage, so its size and the validity of the indices stay as they
  // were.
  std::copy(_vertices.begin(), _vertices.end(), m_vertices.begin());
  // Replaces normals that were passed to SetGeometry as well.
  RecalculateNormals();
  RecalculateBounds();
  ++m_version;
  return true;
}

void Mesh::RecalculateNormals()
{
  m_normals.assign(m_vertices.size(), Vector3(0.0F));
  for (size_t i = 0; i + 2 < m_triangles.size(); i += 3)
  {
    const Vector3& a = m_vertices[m_triangles[i]];
    const Vector3& b = m_vertices[m_triangles[i + 1]];
    const Vector3& c = m_vertices[m_triangles[i + 2]];
    // Front faces wind clockwise as seen in the left-handed world, so (b - a) x (c - a)
    // points out of the front; its length weights larger faces more.
    const Vector3 face = glm::cross(b - a, c - a);
    for (size_t k = 0; k < 3; ++k)
    {
      // Vertices shared by triangles collect a sum and come out smooth. A face's length is twice
      // its area, so one of area 2 adds a vector of length 4.
      m_normals[m_triangles[i + k]] += face;
    }
  }
  for (Vector3& normal : m_normals)
  {
    const float length = glm::length(normal);
    // Unused vertices and those with only degenerate faces have no direction, and dividing by
    // their length would give NaN.
    normal = length > 1e-12F ? normal / length : Axis::UP;
  }
  ++m_version;
}

void Mesh::RecalculateBounds()
{
  if (m_vertices.empty())
  {
    // Without this, an empty mesh would keep the inverted limits below as its box.
    m_bounds = {};
    return;
  }
  Vector3 low(std::numeric_limits<float>::max());
  Vector3 high(std::numeric_limits<float>::lowest());
  for (const Vector3& vertex : m_vertices)
  {
    low = glm::min(low, vertex);
    high = glm::max(high, vertex);
  }
  m_bounds = {low, high};
}
}  // namespace Platform
