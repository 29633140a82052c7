#include "race/cars/ImpactDeformable.h"

#include <algorithm>

namespace Morvel
{
void ImpactDeformable::SetBody(Platform::GameObject* _body, const Platform::Vector3& _scale)
{
  m_body = _body;
  m_scale = _scale;
}

void ImpactDeformable::ProcessCollision(const Platform::Collision& _collision)
{
  if (!IsEnabled() || _collision.contacts.empty() || !m_body)
  {
    return;
  }
  ++m_dents;
}

int ImpactDeformable::Dent(std::vector<Platform::Vector3>& _vertices, const std::vector<Platform::Vector3>& _original,
                           const Platform::Vector3& _point, const Platform::Vector3& _direction, float _radius,
                           float _depth, float _maxDisplacement)
{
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
    Platform::Vector3 dented = _vertices[i] + push * (_depth * falloff * falloff);
    const Platform::Vector3 offset = dented - _original[i];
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
