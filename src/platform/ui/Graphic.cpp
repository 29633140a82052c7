/*
 * Ties each graphic to the RectTransform on its own object and answers geometry questions from it.
 */
#include "platform/ui/Graphic.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Platform
{
void Graphic::Awake() { rectTransform(); }

RectTransform& Graphic::rectTransform() const
{
  RectTransform* rect = GetComponent<RectTransform>();
  if (rect == nullptr)
  {
    rect = gameObject().AddComponent<RectTransform>();
  }
  return *rect;
}

std::array<Vector2, 4> Graphic::ScreenCorners() const
{
  // World x and y are used directly as window pixels and z is dropped; reading the corners also
  // brings the parent chain's transforms up to date.
  const std::array<Vector3, 4> world = rectTransform().GetWorldCorners();
  return {Vector2{world[0]}, Vector2{world[1]}, Vector2{world[2]}, Vector2{world[3]}};
}

bool Graphic::ContainsScreenPoint(const Vector2& _screen) const
{
  return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), _screen, nullptr);
}
}  // namespace Platform
