/*
 * Passes the joystick's state on to the driver, sending both steering axes through Shape on the
 * way. Each call resolves the joystick reference again and answers "not pressed" or 0 when it is
 * empty, so callers need no check of their own.
 */
#include "race/drivers/UI_MobileControlsCar3D.h"

#include "controls/BinaryAxis.h"
#include "controls/DynamicJoystickSquare.h"
#include "core/DebugUtils.h"

namespace Morvel
{
void UI_MobileControlsCar3D::Awake() { DebugUtils::VerifyNotNull(m_joystick.Get(), this); }

bool UI_MobileControlsCar3D::IsPressed() const
{
  const DynamicJoystickSquare* joystick = m_joystick.Get();
  return joystick != nullptr && joystick->IsPressed();
}

float UI_MobileControlsCar3D::Shape(float _value) const
{
  // m_minMovement matters only in binary mode; otherwise the joystick's value goes through
  // unchanged.
  return m_binaryAxis ? BinaryAxis::Apply(_value, m_minMovement) : _value;
}

float UI_MobileControlsCar3D::GetMovementHorizontal() const
{
  const DynamicJoystickSquare* joystick = m_joystick.Get();
  return joystick != nullptr ? Shape(joystick->Horizontal()) : 0.0F;
}

float UI_MobileControlsCar3D::GetMovementVertical() const
{
  const DynamicJoystickSquare* joystick = m_joystick.Get();
  return joystick != nullptr ? Shape(joystick->Vertical()) : 0.0F;
}

void UI_MobileControlsCar3D::SetMemory(bool _memory)
{
  if (DynamicJoystickSquare* joystick = m_joystick.Get())
  {
    joystick->SetMemory(_memory);
  }
}
}  // namespace Morvel
