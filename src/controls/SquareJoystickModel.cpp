/*
 * Tracks which finger holds the joystick and converts its screen position into a deflection per
 * axis. Measure only computes; the caller stores the result with SetInput, and the axis readers
 * and HandlePosition work from that stored value until Release sets it to zero.
 */
#include "controls/SquareJoystickModel.h"

#include <algorithm>
#include <cmath>

namespace Morvel
{
void SquareJoystickModel::SetHandleRange(float _value) { m_handleRange = std::abs(_value); }
void SquareJoystickModel::SetDeadZone(float _value) { m_deadZone = std::abs(_value); }

bool SquareJoystickModel::Press(int32_t _pointerId)
{
  if (m_isPressed)
  {
    return false;
  }
  m_isPressed = true;
  m_activePointerId = _pointerId;
  return true;
}

Platform::Vector2 SquareJoystickModel::Measure(const JoystickPointer& _pointer, const JoystickGeometry& _geometry) const
{
  const Platform::Vector2 radius = Radius(_geometry);
  // The radius is in canvas units but the pointer is in pixels. A background 200 wide at scale 2
  // has radius 100 and span 200, so a finger 150 pixels right of centre reads 0.75.
  const Platform::Vector2 span = radius * _geometry.ScaleFactor;
  Platform::Vector2 input{0.0F};
  // A square of no size reads as no deflection rather than infinity.
  if (span.x != 0.0F)
  {
    input.x = (_pointer.ScreenPosition.x - _geometry.BackgroundCentreScreen.x) / span.x;
  }
  if (span.y != 0.0F)
  {
    input.y = (_pointer.ScreenPosition.y - _geometry.BackgroundCentreScreen.y) / span.y;
  }
  if (m_axisOptions == AxisOptions::Horizontal)
  {
    input.y = 0.0F;
  }
  else if (m_axisOptions == AxisOptions::Vertical)
  {
    input.x = 0.0F;
  }
  return input;
}

bool SquareJoystickModel::Release(int32_t _pointerId)
{
  if (!OwnsPointer(_pointerId))
  {
    return false;
  }
  m_isPressed = false;
  m_input = Platform::Vector2{0.0F};
  return true;
}

float SquareJoystickModel::Horizontal() const
{
  return m_snapX ? Snap(m_input.x, m_input, m_axisOptions, true) : m_input.x;
}

float SquareJoystickModel::Vertical() const
{
  return m_snapY ? Snap(m_input.y, m_input, m_axisOptions, false) : m_input.y;
}

Platform::Vector2 SquareJoystickModel::HandlePosition(const Platform::Vector2& _radius) const
{
  return m_input * _radius * m_handleRange;
}

float SquareJoystickModel::Snap(float _value, const Platform::Vector2& _input, AxisOptions _options, bool _horizontal)
{
  // Zero has to leave here, since the sign test below would turn it into -1.
  if (_value == 0.0F)
  {
    return 0.0F;
  }
  const float sign = _value > 0.0F ? 1.0F : -1.0F;
  if (_options != AxisOptions::Both)
  {
    return sign;
  }
  // Unsigned angle between the whole deflection and straight up, 0 to 180 degrees.
  const float length = glm::length(_input);
  // Rounding can push the ratio just past 1, where acos returns NaN; the clamp prevents that.
  const float cosine = length > 0.0F ? std::clamp(_input.y / length, -1.0F, 1.0F) : 1.0F;
  const float angle = glm::degrees(std::acos(cosine));
  if (_horizontal)
  {
    // Input (0.2, 0.8) lies about 14 degrees from straight up, so the horizontal axis reads 0
    // while the vertical reads 1. At (0.5, 0.5) the angle is 45 degrees and both read 1.
    return (angle < 22.5F || angle > 157.5F) ? 0.0F : sign;
  }
  return (angle > 67.5F && angle < 112.5F) ? 0.0F : sign;
}
}  // namespace Morvel
