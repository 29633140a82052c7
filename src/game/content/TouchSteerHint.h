#pragma once
// TouchSteerHint: tells a new player how to steer: a resting joystick (ring and knob) at
// the bottom of the screen, below the car, with "Drag to steer" over it, shown while the
// race is counting down or under way until the player first touches the joystick's area;
// from then on the joystick shows itself under the finger and the hint stays away.
// It lives on the touch controls' canvas.

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"

namespace Morvel
{
class DynamicJoystickSquare;

class TouchSteerHint final : public Platform::Component
{
 public:
  static constexpr const char* TEXT = "Drag to steer";

  Platform::Ref<DynamicJoystickSquare> m_joystick;
  Platform::Ref<Platform::GameObject> m_hint;  // the resting joystick and the line over it

  bool Dismissed() const { return m_dismissed; }
  void Update() override;

 private:
  bool m_dismissed = false;
};
}  // namespace Morvel
