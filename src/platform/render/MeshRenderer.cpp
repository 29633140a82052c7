/*
 * Adds the mesh to the draw list, or nothing while no mesh is set.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/runtime/Transform.h"

namespace Platform
{
void MeshRenderer::Collect(DrawList& _list) const
{
  if (!m_mesh)
  {
    return;
  }
  _list.AddMesh(*m_mesh, DrawMaterial(), transform().localToWorldMatrix(), EffectiveColor());
}
}  // namespace Platform
