/*
 * Answers movement queries from a joystick and button queries from a map kept up to date by one
 * jump button. Enabling resets the map and registers a down and an up listener for each button
 * value; disabling removes them by their stored ids. Movement is not stored: each query reads the
 * joystick afresh and shapes the value.
 */
#include "controls/MobileControlsJoystick.h"

#include "controls/BinaryAxis.h"
#include "controls/JoystickSquare.h"
#include "core/DataStructuresHelpers.h"
#include "core/DebugUtils.h"
#include "platform/ui/ButtonGame.h"

namespace Morvel
{
void MobileControlsJoystick::Awake()
{
  DebugUtils::VerifyNotNull(m_joystick.Get(), this);
  for (const eButton button : DataStructuresHelpers::GetValues<eButton>())
  {
    m_buttonsStatus[button] = false;
  }
}

void MobileControlsJoystick::OnEnable()
{
  Platform::ButtonGame* jump = m_buttonJump.Get();
  DebugUtils::VerifyNotNull(jump, this);
  for (const eButton button : DataStructuresHelpers::GetValues<eButton>())
  {
    // The up event of a button held during a disable is not heard, as the listeners are gone, so
    // the state starts again from released.
    m_buttonsStatus[button] = false;
    if (jump != nullptr)
    {
      // The listener captures this, so its id is kept for OnDisable to remove it. One press runs
      // the listeners of all button values in turn.
      m_listenerActionsButtonDown[button] = jump->onDown.AddListener([this, button] { OnButtonDown(button); });
      m_listenerActionsButtonUp[button] = jump->onUp.AddListener([this, button] { OnButtonUp(button); });
    }
  }
}

void MobileControlsJoystick::OnDisable()
{
  if (Platform::ButtonGame* jump = m_buttonJump.Get())
  {
    for (const auto& [button, id] : m_listenerActionsButtonDown)
    {
      jump->onDown.RemoveListener(id);
    }
    for (const auto& [button, id] : m_listenerActionsButtonUp)
    {
      jump->onUp.RemoveListener(id);
    }
  }
  m_listenerActionsButtonDown.clear();
  m_listenerActionsButtonUp.clear();
}

float MobileControlsJoystick::Shape(float _value) const
{
  // In binary mode with a minimum of 0.1, 0.3 gives 1, -0.3 gives -1 and 0.05 gives 0.
  return m_binaryAxis ? BinaryAxis::Apply(_value, m_minMovement) : _value;
}

float MobileControlsJoystick::GetMovementHorizontal()
{
  const JoystickSquare* joystick = m_joystick.Get();
  return joystick != nullptr ? Shape(joystick->Horizontal()) : 0.0F;
}

float MobileControlsJoystick::GetMovementVertical()
{
  const JoystickSquare* joystick = m_joystick.Get();
  return joystick != nullptr ? Shape(joystick->Vertical()) : 0.0F;
}

bool MobileControlsJoystick::GetButtonPressed(eButton _button)
{
  // A lookup with find adds no entry, and a value not in the map reads as not pressed.
  const auto found = m_buttonsStatus.find(_button);
  return found != m_buttonsStatus.end() && found->second;
}

void MobileControlsJoystick::OnButtonDown(eButton _button)
{
  // Set before the signal, so a receiver that asks GetButtonPressed gets the new state.
  m_buttonsStatus[_button] = true;
  OnSignalButtonDown.Invoke(_button);
}

void MobileControlsJoystick::OnButtonUp(eButton _button)
{
  m_buttonsStatus[_button] = false;
  OnSignalButtonUp.Invoke(_button);
}
}  // namespace Morvel
