#pragma once
// MeshRenderer: draws a shared Mesh with its object's transform and material.

#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace Platform
{
class MeshRenderer final : public Renderer
{
 public:
  const std::shared_ptr<Mesh>& mesh() const { return m_mesh; }
  void SetMesh(std::shared_ptr<Mesh> _mesh) { m_mesh = std::move(_mesh); }

  void Collect(DrawList& _list) const override;

 private:
  std::shared_ptr<Mesh> m_mesh;
};
}  // namespace Platform
