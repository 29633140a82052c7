#include "race/obstacles/Spinner3D.h"

#include "core/SingletonTimeManager.h"
#include "race/obstacles/KinematicMover.h"

namespace Morvel
{
void Spinner3D::Start()
{
  m_active = true;
  m_rotation = transform().rotation();
}

void Spinner3D::SetStatus(bool _active)
{
  if (_active == m_active)
  {
    return;
  }
  m_active = _active;
  gameObject().SetActive(_active);
}

void Spinner3D::Update()
{
  if (!m_spinning)
  {
    return;
  }
  const float dt = SingletonTimeManager::DeltaTime();
  const Platform::Quaternion step =
      Platform::EulerToQuaternion({m_spinSpeedX * dt, m_spinSpeedY * dt, m_spinSpeedZ * dt});
  // The rotation is kept here rather than read back: a body moved by MoveRotation shows
  // the new pose only after the next physics step, and frames may be shorter than steps.
  m_rotation = glm::normalize(m_rotationSpace == eSpace::Self ? m_rotation * step : step * m_rotation);
  KinematicMover::Turn(transform(), m_rotation, false);
}
}  // namespace Morvel
