/*
 * Turns a renderer's requests into DrawItem records on one camera pass. Meshes are tested against
 * the view first and stored by address, while built triangles get room in the frame's shared
 * vertex array, which the caller then fills through the returned span. Both paths go through
 * NewItem, which copies the material's state and sets the depth used for ordering.
 */
#include "platform/render/DrawList.h"

namespace Platform
{
DrawList::DrawList(RenderFrame& _frame, CameraPass& _pass, CameraView _camera, bool _cull)
    : m_frame(_frame),
      m_pass(_pass),
      m_camera(_camera),
      m_frustum(_cull ? Frustum::FromViewProjection(_pass.projection * _pass.view) : Frustum())
{
}

DrawItem& DrawList::NewItem(const Material& _material, const Vector4& _color, const Vector3& _centre)
{
  DrawItem& item = m_pass.items.emplace_back();
  item.order = static_cast<uint32_t>(m_pass.items.size() - 1);
  // The item keeps bare addresses of the material and texture, so both must outlive its use in the
  // frame.
  item.material = &_material;
  item.texture = _material.mainTexture().get();
  item.color = _color;
  // Depth along the view direction, not straight-line distance: a centre at (3, 0, 4) from a
  // camera at the origin looking along +z gives 4, not 5.
  item.distance = glm::dot(_centre - m_camera.position, m_camera.forward);
  item.lit = _material.shader() == Material::eShader::Lit;
  item.transparent = _material.blend != Material::eBlend::Opaque;
  item.fog = _material.receiveFog;
  return item;
}

void DrawList::AddMesh(const Mesh& _mesh, const Material& _material, const Matrix4& _model, const Vector4& _color)
{
  // An empty mesh is left out without counting as culled.
  if (_mesh.triangles().empty())
  {
    return;
  }
  const Vector3 centre = Vector3(_model * Vector4(_mesh.bounds().center(), 1.0F));
  if (!m_frustum.MayShow(_mesh.bounds(), _model, centre))
  {
    ++m_pass.culled;
    return;
  }
  DrawItem& item = NewItem(_material, _color, centre);
  item.mesh = &_mesh;
  item.model = _model;
}

std::span<DynamicVertex> DrawList::AddTriangles(const Material& _material, const Texture* _texture,
                                                const Vector4& _color, size_t _vertexCount, const Vector3& _centre)
{
  if (_vertexCount == 0)
  {
    return {};
  }
  DrawItem& item = NewItem(_material, _color, _centre);
  if (_texture != nullptr)
  {
    item.texture = _texture;
  }
  item.lit = false;  // built geometry carries its own colours
  // Kept as an index because the resize below may move the whole array. With 12 vertices present
  // and 6 asked for, the item starts at 12 and the array grows to 18.
  item.firstVertex = static_cast<uint32_t>(m_frame.dynamicVertices.size());
  item.vertexCount = static_cast<uint32_t>(_vertexCount);
  m_frame.dynamicVertices.resize(m_frame.dynamicVertices.size() + _vertexCount);
  return {m_frame.dynamicVertices.data() + item.firstVertex, _vertexCount};
}

void DrawList::WriteBillboard(std::span<DynamicVertex> _out, size_t _at, const CameraView& _camera,
                              const Vector3& _centre, float _size, const Vector4& _color)
{
  // Half the size to each side of the centre, so a size of 2 reaches 1 unit left, right, up and
  // down.
  const Vector3 right = _camera.right * (_size * 0.5F);
  const Vector3 up = _camera.up * (_size * 0.5F);
  const DynamicVertex bottomLeft{_centre - right - up, {0.0F, 0.0F}, _color};
  const DynamicVertex topLeft{_centre - right + up, {0.0F, 1.0F}, _color};
  const DynamicVertex topRight{_centre + right + up, {1.0F, 1.0F}, _color};
  const DynamicVertex bottomRight{_centre + right - up, {1.0F, 0.0F}, _color};
  WriteQuad(&_out[_at], topLeft, topRight, bottomRight, bottomLeft);
}
}  // namespace Platform
