/*
 * Turns steering into a body yaw through two flags carried from step to step, so Step should run
 * once per physics step.
 */
#include "race/logic/DriftState.h"

#include <cmath>

namespace Morvel
{
float DriftState::Step(float _inputSteer, float _currentRotate, float _maxAngle)
{
  if (m_drifting)
  {
    if (!m_maxDrift && std::abs(_inputSteer) >= 1.0F)
    {
      m_maxDrift = true;
    }
    // Computed before the drift may end, so the ending step still returns its small yaw.
    const float targetYaw = _inputSteer * _maxAngle * DRIFT_SIGN;
    if (std::abs(_inputSteer) <= END_THRESHOLD)
    {
      m_drifting = false;
      m_maxDrift = false;
    }
    return targetYaw;
  }
  // A zero _currentRotate starts no drift. The starting step returns 0; yaw follows from the next
  // step.
  if ((_currentRotate > 0.0F && _inputSteer >= START_THRESHOLD) ||
      (_currentRotate < 0.0F && _inputSteer <= -START_THRESHOLD))
  {
    m_drifting = true;
    m_maxDrift = false;
  }
  return 0.0F;
}

void DriftState::Reset()
{
  m_drifting = false;
  m_maxDrift = false;
}
}  // namespace Morvel
