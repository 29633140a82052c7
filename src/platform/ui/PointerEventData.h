#pragma once
// PointerEventData: what an element's pointer handler is told about the pointer.

#include <cstdint>

#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Ref.h"

namespace Platform
{
class GameObject;

struct PointerEventData
{
  std::int32_t pointerId = 0;
  Vector2 position{0.0F};                 // window pixels, lower-left origin
  Vector2 delta{0.0F};                    // since the previous event of this pointer
  Vector2 pressPosition{0.0F};            // where the pointer went down
  Ref<GameObject> pointerPress;           // the object that took the down event, if any
  Ref<GameObject> pointerCurrentRaycast;  // the topmost element under the pointer now
};
}  // namespace Platform
