/*
 * Start fixes the two end rotations and jumps to the initial phase; each physics step then
 * advances the phase and turns the object to the slerp between those ends.
 */
#include "race/obstacles/Pendulum.h"

#include <cmath>

#include "core/SingletonTimeManager.h"
#include "race/RaceMath.h"
#include "race/obstacles/KinematicMover.h"

namespace Morvel
{
// Phase 1 gives weight 1 and phase 3 gives 0; a full cycle takes 4 units of phase.
float Pendulum::SwingWeight(float _time) { return (std::sin(_time * glm::pi<float>() * 0.5F) + 1.0F) * 0.5F; }

void Pendulum::Start()
{
  // Both ends are worked out before Apply turns the object, since EndRotationFor reads its current
  // x and y angles.
  m_start = EndRotationFor(m_angle);
  m_end = EndRotationFor(-m_angle);
  m_time = m_initialTime;
  Apply(true);
}

void Pendulum::FixedUpdate()
{
  m_time += m_speed * SingletonTimeManager::FixedDeltaTime();
  Apply(false);
}

Platform::Quaternion Pendulum::EndRotationFor(float _angle) const
{
  float angle = _angle + (m_flipY ? 180.0F : 0.0F);
  // Flipped, 45 becomes 225 and wraps to -135.
  if (angle > 180.0F)
  {
    angle -= 360.0F;
  }
  else if (angle <= -180.0F)
  {
    angle += 360.0F;
  }
  const Platform::Vector3 euler = transform().eulerAngles();
  return Platform::EulerToQuaternion({euler.x, euler.y, angle});
}

void Pendulum::Apply(bool _teleport)
{
  KinematicMover::Turn(transform(), RaceMath::Slerp(m_start, m_end, SwingWeight(m_time)), _teleport);
}
}  // namespace Morvel
