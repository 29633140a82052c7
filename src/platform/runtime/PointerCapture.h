#pragma once
// PointerCapture: for a reader that follows one pointer at a time (a joystick, a drag
// handle). The first pointer that goes down inside it is captured; every other pointer
// is ignored until that one is released.

#include <functional>
#include <optional>

#include "platform/runtime/PointerEvent.h"

namespace Platform
{
class PointerCapture
{
 public:
  // Decides whether a press at a screen position belongs to the reader; none = anywhere.
  using HitTest = std::function<bool(const Vector2&)>;

  explicit PointerCapture(HitTest _hitTest = {}) : m_hitTest(std::move(_hitTest)) {}

  // True when the event concerns the captured pointer (including the press that captures
  // it and the release that frees it).
  bool Feed(const PointerEvent& _event);
  bool isPressed() const { return m_pointerId.has_value(); }
  std::optional<int32_t> pointerId() const { return m_pointerId; }
  Vector2 position() const { return m_position; }

 private:
  HitTest m_hitTest;
  std::optional<int32_t> m_pointerId;
  Vector2 m_position{0.0F};
};
}  // namespace Platform
