#pragma once
// PointerEvent: one press, drag or release of a pointer, as the UI layer receives them.
// The left mouse button is pointer 0; each touch finger gets its own id from 1 upwards
// for as long as it touches. Positions are screen pixels from the bottom-left corner.

#include <cstdint>

#include "platform/runtime/EnumNameTable.h"
#include "platform/runtime/MathTypes.h"

namespace Platform
{
struct PointerEvent
{
  enum class ePhase
  {
    Down,
    Drag,
    Up
  };

  static constexpr int32_t MOUSE_POINTER_ID = 0;

  int32_t pointerId = MOUSE_POINTER_ID;
  ePhase phase = ePhase::Down;
  Vector2 position{0.0F};
  Vector2 delta{0.0F};          // movement since the previous event of this pointer
  Vector2 pressPosition{0.0F};  // where this pointer went down
};

constexpr auto NameTable(PointerEvent::ePhase)
{
  using enum PointerEvent::ePhase;
  return EnumNameTable<PointerEvent::ePhase>::Of({{Down, "Down"}, {Drag, "Drag"}, {Up, "Up"}});
}
inline const char* ToString(PointerEvent::ePhase _phase) { return EnumName(_phase, "Unknown"); }
}  // namespace Platform
