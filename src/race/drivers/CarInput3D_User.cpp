/*
 * Merges two sources of driving input: the axes, read afresh on every call, and the touch control,
 * looked up once in OnEnable. Steering falls back on the touch control only when the axis is
 * exactly 0, while the throttle accepts either source. If the lookup finds nothing, the error is
 * logged and the axes go on working alone.
 */
#include "race/drivers/CarInput3D_User.h"

#include "core/DebugUtils.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Input.h"
#include "race/drivers/UI_MobileControlsCar3D.h"

namespace Morvel
{
void CarInput3D_User::OnEnable()
{
  m_mobileController = Platform::Engine::Current().FindObjectOfType<UI_MobileControlsCar3D>();
  if (!m_mobileController)
  {
    DebugUtils::LogError("No touch control (UI_MobileControlsCar3D) in the scene", this);
  }
}

void CarInput3D_User::SetMemory(bool _memory)
{
  if (UI_MobileControlsCar3D* controls = m_mobileController.Get())
  {
    controls->SetMemory(_memory);
  }
}

bool CarInput3D_User::IsPressed()
{
  const UI_MobileControlsCar3D* controls = m_mobileController.Get();
  // Only a positive axis presses the throttle: at -0.4 it does not, though GetMovementVertical
  // still returns -0.4.
  return (controls != nullptr && controls->IsPressed()) || Platform::Input::GetAxis(movementAxisVertical) > 0.0F;
}

float CarInput3D_User::GetMovementHorizontal()
{
  const float axis = Platform::Input::GetAxis(movementAxis);
  // The sources are never added up: an axis of 0.2 with a touch value of -1 gives 0.2.
  if (axis != 0.0F)
  {
    return axis;
  }
  const UI_MobileControlsCar3D* controls = m_mobileController.Get();
  return controls != nullptr ? controls->GetMovementHorizontal() : 0.0F;
}

float CarInput3D_User::GetMovementVertical()
{
  const float axis = Platform::Input::GetAxis(movementAxisVertical);
  if (axis != 0.0F)
  {
    return axis;
  }
  const UI_MobileControlsCar3D* controls = m_mobileController.Get();
  return controls != nullptr ? controls->GetMovementVertical() : 0.0F;
}
}  // namespace Morvel
