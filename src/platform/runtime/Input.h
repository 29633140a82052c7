#pragma once
// Input: the static face game code reads input through. It reaches the current engine's
// InputSystem; without one (a test that added none) everything reads as released.

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/InputSystem.h"

namespace Platform
{
class Input
{
 public:
  static float GetAxis(std::string_view _name);
  static float GetAxisRaw(std::string_view _name);
  static bool GetKey(KeyCode _key);
  static bool GetKeyDown(KeyCode _key);
  static bool GetKeyUp(KeyCode _key);
  static bool backPressed();
  static bool GetMouseButton(int _button);
  static Vector2 mousePosition();
  static const std::vector<PointerEvent>& pointerEvents();
  static std::string inputString();
  // Asks the platform to deliver typed text (and show an on-screen keyboard where there is one).
  static void StartTextInput();
  static void StopTextInput();
};
}  // namespace Platform
