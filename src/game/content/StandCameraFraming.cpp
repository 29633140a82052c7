#include "game/content/StandCameraFraming.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace Morvel
{
float StandCameraFraming::FittingDistance(float _radius, float _fieldOfView, float _aspect)
{
  const float halfVertical = glm::radians(std::clamp(_fieldOfView, 1.0F, 179.0F)) * 0.5F;
  const float halfHorizontal = std::atan(std::tan(halfVertical) * std::max(_aspect, 0.01F));
  return _radius / std::sin(std::min(halfVertical, halfHorizontal));
}

void StandCameraFraming::Start()
{
  const Platform::Vector3 toTarget = m_target - transform().position();
  if (glm::length(toTarget) > 1e-4F)
  {
    m_direction = glm::normalize(toTarget);
  }
}

void StandCameraFraming::LateUpdate()
{
  const Platform::Camera* camera = GetComponent<Platform::Camera>();
  if (camera == nullptr)
  {
    return;
  }
  const float distance = FittingDistance(m_radius, camera->fieldOfView, camera->aspect());
  transform().SetPosition(m_target - m_direction * distance);
  transform().LookAt(m_target);
}
}  // namespace Morvel
