/*
 * Converts between window pixels and interface coordinates by treating a pixel as a world point at
 * z = 0. The hit test first converts the pixel, then checks the result against the element's
 * rectangle.
 */
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/runtime/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Platform
{
bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& _rect, const Vector2& _screen,
                                                              const Component* /*_camera*/, Vector2& _local)
{
  // The matrix below is built from local positions that are derived from the anchors, so every
  // ancestor is brought up to date first.
  _rect.SyncChain();
  const Matrix4 toWorld = _rect.transform().localToWorldMatrix();
  // A scale of 0 on an axis makes the determinant 0, and the matrix then has no inverse.
  if (std::abs(glm::determinant(toWorld)) < 1e-12F)
  {
    return false;
  }
  const Vector3 local = _rect.transform().InverseTransformPoint(Vector3{_screen.x, _screen.y, 0.0F});
  if (!std::isfinite(local.x) || !std::isfinite(local.y))
  {
    return false;
  }
  _local = Vector2{local.x, local.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& _rect, const Vector2& _screen,
                                                        const Component* _camera)
{
  Vector2 local{0.0F};
  return ScreenPointToLocalPointInRectangle(_rect, _screen, _camera, local) && _rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Component* /*_camera*/, const Vector3& _world)
{
  return Vector2{_world.x, _world.y};
}
}  // namespace Platform
