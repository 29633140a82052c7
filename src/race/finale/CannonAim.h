#pragma once
// CannonAim: how the cannon turns towards where its occupant points. The last non-zero
// stick values are kept (letting go keeps the aim); they map linearly onto a sideways
// angle within +-m_angleSide and an upward angle within [m_angleUpMin, m_angleUpMax], and
// the cannon's rotation eases towards that aim at m_moveSpeed per second.

#include "platform/runtime/MathTypes.h"

namespace Morvel
{
class CannonAim
{
 public:
  float m_moveSpeed = 4.0F;
  float m_angleSide = 30.0F;
  float m_angleUpMin = -20.0F;
  float m_angleUpMax = -10.0F;

  // One frame's stick values, -1 to 1; zero keeps the last aim on that axis.
  void SetInputs(float _horizontal, float _vertical);
  void ResetInputs();
  float LastHorizontal() const { return m_lastHorizontal; }
  float LastVertical() const { return m_lastVertical; }

  // The aim angles of the last inputs, in degrees, within their ranges.
  float TargetAngleSide() const;
  float TargetAngleUp() const;
  // Eases the current rotation towards the aim by _dt x m_moveSpeed and returns it.
  const Platform::Quaternion& Step(float _dt);
  const Platform::Quaternion& CurrentRotation() const { return m_currentRotation; }

 private:
  float m_lastHorizontal = 0.0F;
  float m_lastVertical = 0.0F;
  Platform::Quaternion m_currentRotation{1.0F, 0.0F, 0.0F, 0.0F};
};
}  // namespace Morvel
