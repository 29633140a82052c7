#pragma once
// UI_MobileControlsCar3D: the race screen's touch control, between the on-screen
// joystick and the player's driver.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace Morvel
{
class DynamicJoystickSquare;

class UI_MobileControlsCar3D final : public Platform::Component
{
 public:
  bool m_binaryAxis = false;
  Platform::Ref<DynamicJoystickSquare> m_joystick;
  float m_minMovement = 0.1F;

  bool IsPressed() const;
  float GetMovementHorizontal() const;
  float GetMovementVertical() const;
  void SetMemory(bool _memory);

  void Awake() override;

 private:
  float Shape(float _value) const;
};
}  // namespace Morvel
