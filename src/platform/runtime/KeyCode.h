#pragma once
// KeyCode: the keys and gamepad buttons game code may ask about. The input system maps
// SDL's key and button codes onto these, so game code never sees SDL.

namespace Platform
{
enum class KeyCode
{
  None,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  A,
  D,
  S,
  W,
  Space,
  Return,
  Escape,
  Backspace,
  Tab,
  LeftShift,
  P,
  Period,
  F11,
  F12,
  // Gamepad buttons (the first connected pad).
  JoystickButtonA,
  JoystickButtonB,
  JoystickButtonX,
  JoystickButtonY,
  JoystickStart,
  Count
};
}  // namespace Platform
