#pragma once
// UIInputFeed: what the interface takes from the input layer each frame. The input
// layer's pointer events (the left mouse button is pointer 0, touch fingers 1 and up)
// become the interface's pointers; both sides count window pixels from the lower-left
// corner, so positions pass through unchanged. Typed text becomes text, its backspaces
// (which the input layer writes into the typed string as '\b') the Backspace key, and
// Return or keypad Enter going down the Return key. Game code never sees SDL through it.

namespace Platform
{
class InputSystem;
class UISystem;

class UIInputFeed
{
 public:
  // Queues what _input gathered this frame into _ui, pointers first, then typing.
  static void Read(const InputSystem& _input, UISystem& _ui);
};
}  // namespace Platform
