#pragma once
// Decal: a flat picture laid on the ground (paint splats). A square of `size` metres in
// its transform's XZ plane, lifted slightly to stay above the surface it covers, drawn
// alpha-blended with the material's texture and "_BaseColor" (per splat through a
// property block).

#include "platform/render/Renderer.h"

namespace Platform
{
class Decal : public Renderer
{
 public:
  float size = 1.0F;
  float lift = 0.02F;

  void Collect(DrawList& _list) const override;

 protected:
  // The world matrix of the square, shared with BlobShadow.
  Matrix4 QuadMatrix(const Vector3& _position, const Quaternion& _rotation, float _scale) const;
  static const std::shared_ptr<Mesh>& QuadMesh();
  const std::shared_ptr<Material>& FallbackMaterial() const override;
};
}  // namespace Platform
