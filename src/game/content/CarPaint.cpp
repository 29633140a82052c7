/*
 * Recolours a car by giving its body another shared material and its trim a new mesh, skipping a
 * part that is gone.
 */
#include "game/content/CarPaint.h"

#include "game/content/RaceVisuals.h"

namespace Morvel
{
void CarPaint::Repaint(const Platform::Vector4& _color)
{
  if (Platform::MeshRenderer* body = m_body.Get())
  {
    body->SetSharedMaterial(RaceVisuals::SharedMaterial(_color));
  }
  if (Platform::MeshRenderer* trim = m_trim.Get())
  {
    // The trim's mesh is made for its colour, so it is replaced whole; if none comes back, the old
    // one stays.
    if (std::shared_ptr<Platform::Mesh> mesh = RaceVisuals::CarTrimMesh(m_shape, m_trimOffset, _color))
    {
      trim->SetMesh(std::move(mesh));
    }
  }
  m_bodyColor = _color;
  m_repainted = true;
}
}  // namespace Morvel
