#pragma once
// MobileControlsJoystick: a joystick paired with a jump button. Movement is the
// joystick's deflection (all or nothing around a dead zone in binary mode); every button
// value is bound to the one jump button.

#include <map>

#include "controls/MobileController.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/UIEvent.h"

namespace Platform
{
class ButtonGame;
}

namespace Morvel
{
class JoystickSquare;

class MobileControlsJoystick final : public MobileController
{
 public:
  bool m_binaryAxis = false;
  Platform::Ref<JoystickSquare> m_joystick;
  float m_minMovement = 0.1F;
  Platform::Ref<Platform::ButtonGame> m_buttonJump;

  float GetMovementHorizontal() override;
  float GetMovementVertical() override;
  bool GetButtonPressed(eButton _button) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnButtonDown(eButton _button);
  void OnButtonUp(eButton _button);
  float Shape(float _value) const;

  std::map<eButton, Platform::UIListenerId> m_listenerActionsButtonDown;
  std::map<eButton, Platform::UIListenerId> m_listenerActionsButtonUp;
  std::map<eButton, bool> m_buttonsStatus;
};
}  // namespace Morvel
