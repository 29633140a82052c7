#pragma once
// EngineAxes: the keyboard and gamepad axes the player's driver reads beside the touch
// control. On the desktop the forward axis also works the throttle.

#include <string_view>

namespace Morvel
{
class EngineAxes
{
 public:
  static float GetAxis(std::string_view _name);
  // Up arrow, W or the gamepad stick pushed forward.
  static bool ThrottleHeld();
};
}  // namespace Morvel
