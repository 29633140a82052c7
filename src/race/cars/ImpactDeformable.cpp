/*
 * Dents a mesh by moving its vertices near a hit. SetBody stores the body and copies its vertices
 * as built; ProcessCollision then brings each hit into the body's space, dents a working copy of
 * the current vertices and hands it to the mesh if any moved. Dents therefore add up from hit to
 * hit, while the built shape stays the reference that limits them.
 */
#include "race/cars/ImpactDeformable.h"

#include <algorithm>
#include <memory>

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Transform.h"

namespace Morvel
{
void ImpactDeformable::SetBody(Platform::GameObject* _body, const Platform::Vector3& _scale)
{
  if (_body != m_body.Get())
  {
    m_original.clear();  // another body: its own shape is the limit of its dents
  }
  m_body = _body;
  m_scale = _scale;
  TakeOriginal();  // now, while the car is set up, rather than at its first hit
}

Platform::Mesh* ImpactDeformable::TakeOriginal()
{
  Platform::GameObject* body = m_body.Get();
  auto* renderer = body != nullptr ? body->GetComponent<Platform::MeshRenderer>() : nullptr;
  Platform::Mesh* mesh = renderer != nullptr ? renderer->mesh().get() : nullptr;
  // Copied only while empty, so a mesh that arrives late is still picked up at a hit, and an
  // already dented one doesn't replace the built shape.
  if (mesh != nullptr && m_original.empty())
  {
    m_original = mesh->vertices();
    m_dented.reserve(m_original.size());
  }
  return mesh;
}

void ImpactDeformable::ProcessCollision(const Platform::Collision& _collision)
{
  if (!IsEnabled() || _collision.contacts.empty())
  {
    return;
  }
  Platform::Mesh* mesh = TakeOriginal();
  if (mesh == nullptr)
  {
    return;
  }
  // The contact and the ball's push (along the contact normal, which points into this
  // car) in the body's own space.
  const Platform::ContactPoint& contact = _collision.contacts.front();
  const Platform::Transform& space = m_body.Get()->transform();
  const Platform::Vector3 point = space.InverseTransformPoint(contact.point);
  const Platform::Vector3 push = space.InverseTransformDirection(contact.normal);
  // The settings are in metres but the vertices in local units: at scale 2 a radius of 1.2 becomes
  // 0.6. The floor of 1e-3 prevents a division by zero.
  const float scale = std::max({std::abs(m_scale.x), std::abs(m_scale.y), std::abs(m_scale.z), 1e-3F});
  m_dented.assign(mesh->vertices().begin(), mesh->vertices().end());
  if (Dent(m_dented, m_original, point, push, DentRadius / scale, DentDepth / scale, MaxDisplacement / scale) == 0)
  {
    return;
  }
  mesh->SetVertices(m_dented);
  ++m_dents;
}

int ImpactDeformable::Dent(std::vector<Platform::Vector3>& _vertices, const std::vector<Platform::Vector3>& _original,
                           const Platform::Vector3& _point, const Platform::Vector3& _direction, float _radius,
                           float _depth, float _maxDisplacement)
{
  // Both lists are read with one index, so their sizes must match, and a direction near zero can't
  // be normalised.
  if (_radius <= 0.0F || _vertices.size() != _original.size() || glm::length(_direction) < 1e-6F)
  {
    return 0;
  }
  const Platform::Vector3 push = glm::normalize(_direction);
  int moved = 0;
  for (size_t i = 0; i < _vertices.size(); ++i)
  {
    const float distance = glm::distance(_vertices[i], _point);
    if (distance >= _radius)
    {
      continue;
    }
    const float falloff = 1.0F - distance / _radius;
    // The falloff is squared to soften the rim: halfway out, a depth of 0.15 moves a vertex by
    // 0.0375.
    Platform::Vector3 dented = _vertices[i] + push * (_depth * falloff * falloff);
    const Platform::Vector3 offset = dented - _original[i];
    // Measured from the built position, so repeated hits can't add up past the limit: an offset of
    // 0.45 is cut to 0.35.
    if (glm::length(offset) > _maxDisplacement)
    {
      dented = _original[i] + glm::normalize(offset) * _maxDisplacement;
    }
    _vertices[i] = dented;
    ++moved;
  }
  return moved;
}
}  // namespace Morvel
