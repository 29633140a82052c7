#pragma once
// PointerInput: one pointer happening as the input layer reports it to the interface's
// event system: a finger or the mouse's left button going down, moving while held, or
// going up. Screen positions are window pixels with the origin at the lower-left corner.

#include <cstdint>

#include "platform/runtime/MathTypes.h"

namespace Platform
{
enum class PointerPhase
{
  Down,
  Drag,
  Up
};

struct PointerInput
{
  std::int32_t pointerId = 0;
  PointerPhase phase = PointerPhase::Down;
  Vector2 screenPosition{0.0F};
};

const char* ToString(PointerPhase _phase);
}  // namespace Platform
