#pragma once
// Graphic: a visible element of the interface (an Image or a Text). It has a colour
// with alpha, it may be a raycast target (the pointer hits it and stops there), and it
// adds its draw items to the frame's list. Its rectangle is the RectTransform on the
// same object (added when missing).

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/ui/UIDrawItem.h"

namespace Platform
{
class RectTransform;
class Canvas;

class Graphic : public Component
{
 public:
  void Awake() override;

  const Vector4& color() const { return m_color; }
  void SetColor(const Vector4& _color) { m_color = _color; }
  void SetAlpha(float _alpha) { m_color.a = _alpha; }
  bool raycastTarget() const { return m_raycastTarget; }
  void SetRaycastTarget(bool _target) { m_raycastTarget = _target; }

  RectTransform& rectTransform() const;
  // The pixel quad of the rectangle (lower-left, upper-left, upper-right, lower-right).
  std::array<Vector2, 4> ScreenCorners() const;
  // True when the window point lies inside the element's rectangle.
  bool ContainsScreenPoint(const Vector2& _screen) const;

  // Adds this element's items; _alpha is the canvas groups' product, _sortingOrder the canvas's.
  virtual void Populate(std::vector<UIDrawItem>& _items, float _alpha, int _sortingOrder) const = 0;

 private:
  Vector4 m_color{1.0F};
  bool m_raycastTarget = true;
};
}  // namespace Platform
