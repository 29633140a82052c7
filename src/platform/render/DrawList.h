#pragma once
// DrawList: what a renderer component adds its drawing to, for one camera of one frame.
// It knows the camera (for camera-facing geometry and ordering) and appends records to
// the RenderFrame the RenderSystem is building; components never see the backend. A mesh
// whose bounds lie wholly outside the pass's view (its Frustum, from the pass's own view
// and projection) is left out and only counted, so the frame draws what is on screen.

#include <span>

#include "platform/render/Frustum.h"
#include "platform/render/RenderFrame.h"

namespace Platform
{
class MaterialPropertyBlock;

struct CameraView
{
  Vector3 position{0.0F};
  Vector3 right{1.0F, 0.0F, 0.0F};
  Vector3 up{0.0F, 1.0F, 0.0F};
  Vector3 forward{0.0F, 0.0F, 1.0F};
  Matrix4 viewProjection{1.0F};
};

class DrawList
{
 public:
  // Without _cull every mesh is kept (how the picture is checked against culling).
  DrawList(RenderFrame& _frame, CameraPass& _pass, CameraView _camera, bool _cull = true);

  const CameraView& camera() const { return m_camera; }
  // The size in pixels of the viewport the camera draws to.
  Vector2 viewportPixels() const
  {
    return {static_cast<float>(m_pass.viewportWidth), static_cast<float>(m_pass.viewportHeight)};
  }

  // Nothing when the mesh cannot show in this view (counted in the pass's culled).
  void AddMesh(const Mesh& _mesh, const Material& _material, const Matrix4& _model, const Vector4& _color);
  // Room for _vertexCount world-space vertices (a triangle list) drawn with the material.
  // The span stays valid until the next Add call.
  std::span<DynamicVertex> AddTriangles(const Material& _material, const Texture* _texture, const Vector4& _color,
                                        size_t _vertexCount, const Vector3& _centre);
  // One camera-facing square (two triangles) into a span from AddTriangles.
  static void WriteBillboard(std::span<DynamicVertex> _out, size_t _at, const CameraView& _camera,
                             const Vector3& _centre, float _size, const Vector4& _color);

 private:
  DrawItem& NewItem(const Material& _material, const Vector4& _color, const Vector3& _centre);

  RenderFrame& m_frame;
  CameraPass& m_pass;
  CameraView m_camera;
  Frustum m_frustum;
};
}  // namespace Platform
