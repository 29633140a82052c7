#pragma once
// An axis-aligned rectangle of the screen interface: its lower-left corner and its size,
// in the units of whatever space it is expressed in (a RectTransform's local space,
// canvas units or screen pixels).

#include "platform/runtime/MathTypes.h"

namespace Platform
{
struct Rect
{
  Vector2 min{0.0F};
  Vector2 size{0.0F};

  Vector2 max() const { return min + size; }
  Vector2 center() const { return min + size * 0.5F; }
  float width() const { return size.x; }
  float height() const { return size.y; }
  // Edges count as inside, so a point on the border of two elements hits both.
  bool Contains(const Vector2& _point) const
  {
    return _point.x >= min.x && _point.y >= min.y && _point.x <= min.x + size.x && _point.y <= min.y + size.y;
  }
};
}  // namespace Platform
