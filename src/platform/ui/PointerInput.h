#pragma once
// PointerInput: one pointer happening as the input layer reports it to the interface's
// event system: a finger or the mouse's left button going down, moving while held, or
// going up. Screen positions are window pixels with the origin at the lower-left corner.

#include <cstdint>

#include "platform/runtime/EnumNameTable.h"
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

constexpr auto NameTable(PointerPhase)
{
  using enum PointerPhase;
  return EnumNameTable<PointerPhase>::Of({{Down, "Down"}, {Drag, "Drag"}, {Up, "Up"}});
}
inline const char* ToString(PointerPhase _phase) { return EnumName(_phase, "?"); }
}  // namespace Platform
