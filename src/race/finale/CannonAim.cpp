/*
 * Turns stick values into a cannon rotation in three stages: SetInputs stores them, the two target
 * functions map them to angles, and Step eases the rotation towards those angles. ResetInputs
 * centres the aim but leaves the current rotation, so the cannon swings back over the next steps.
 */
#include "race/finale/CannonAim.h"

#include <algorithm>

#include "race/RaceMath.h"

namespace Morvel
{
void CannonAim::SetInputs(float _horizontal, float _vertical)
{
  if (_horizontal != 0.0F)
  {
    m_lastHorizontal = _horizontal;
  }
  if (_vertical != 0.0F)
  {
    m_lastVertical = _vertical;
  }
}

void CannonAim::ResetInputs()
{
  m_lastHorizontal = 0.0F;
  m_lastVertical = 0.0F;
}

float CannonAim::TargetAngleSide() const
{
  // std::clamp needs its lower bound first, and a negative m_angleSide would swap the two.
  const float low = std::min(-m_angleSide, m_angleSide);
  const float high = std::max(-m_angleSide, m_angleSide);
  return std::clamp(RaceMath::Remap(m_lastHorizontal, -1.0F, 1.0F, -m_angleSide, m_angleSide), low, high);
}

float CannonAim::TargetAngleUp() const
{
  const float low = std::min(m_angleUpMin, m_angleUpMax);
  const float high = std::max(m_angleUpMin, m_angleUpMax);
  // With the default angles, a stick value of 0.5 lies three quarters of the way from -20 to -10,
  // which is -12.5.
  return std::clamp(RaceMath::Remap(m_lastVertical, -1.0F, 1.0F, m_angleUpMin, m_angleUpMax), low, high);
}

const Platform::Quaternion& CannonAim::Step(float _dt)
{
  const Platform::Quaternion target = Platform::EulerToQuaternion({TargetAngleUp(), TargetAngleSide(), 0.0F});
  // Each step covers a share of the angle still left: 0.02 s at speed 4 gives 0.08.
  m_currentRotation = RaceMath::Slerp(m_currentRotation, target, _dt * m_moveSpeed);
  return m_currentRotation;
}
}  // namespace Morvel
