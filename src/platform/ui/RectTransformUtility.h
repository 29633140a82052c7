#pragma once
// Conversions between window pixels and a RectTransform's local space. Screen-space
// canvases are laid out in pixel world space whether they draw as an overlay or after a
// camera, so the camera argument (the canvas's camera, or none) does not change the
// answer for them; it is taken so callers can pass what their canvas uses.

#include "platform/runtime/MathTypes.h"

namespace Platform
{
class Component;
class RectTransform;

class RectTransformUtility
{
 public:
  // False when the point cannot be expressed in the rectangle's plane (a degenerate
  // transform); _local is then left as it was.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& _rect, const Vector2& _screen,
                                                 const Component* _camera, Vector2& _local);
  static bool RectangleContainsScreenPoint(const RectTransform& _rect, const Vector2& _screen,
                                           const Component* _camera);
  // The window point of a position in the interface's world space.
  static Vector2 WorldToScreenPoint(const Component* _camera, const Vector3& _world);
};
}  // namespace Platform
