/*
 * Builds the inset request for a 3D subject: its bounding sphere, the pixel rectangle covering
 * this element, and a view direction that turns with time. Populate wraps that request in a draw
 * item, or adds nothing when there is no view.
 */
#include "platform/ui/UIModelView.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Time.h"
#include "platform/ui/RectTransform.h"

namespace Platform
{
void UIModelView::Awake()
{
  Graphic::Awake();
  SetRaycastTarget(false);
}

std::optional<InsetView> UIModelView::CurrentView() const
{
  const Transform& subject = m_subject ? *m_subject : transform();
  const auto sphere = InsetView::SubjectSphere(subject);
  if (!sphere)
  {
    return std::nullopt;
  }
  const std::array<Vector2, 4> corners = ScreenCorners();
  // The smallest and largest corner values give an upright box even when the element is rotated.
  Vector2 low = corners[0];
  Vector2 high = corners[0];
  for (const Vector2& corner : corners)
  {
    low = glm::min(low, corner);
    high = glm::max(high, corner);
  }
  InsetView view;
  // The edges are rounded rather than the width: from 10.4 to 20.6 the view starts at 10 and is 21
  // - 10 = 11 pixels wide.
  view.x = static_cast<int>(std::lround(low.x));
  view.y = static_cast<int>(std::lround(low.y));
  view.width = static_cast<int>(std::lround(high.x)) - view.x;
  view.height = static_cast<int>(std::lround(high.y)) - view.y;
  if (view.width <= 0 || view.height <= 0)
  {
    return std::nullopt;
  }
  view.fieldOfView = m_fieldOfView;
  view.cullingMask = m_cullingMask;
  view.subject = &subject;
  // The angle wraps at a full turn: 10 seconds at 40 degrees per second is 400, which becomes 40.
  const float turn = std::fmod(static_cast<float>(Time::time()) * m_turnSpeed, 360.0F);
  const Vector3 direction = glm::angleAxis(glm::radians(turn), Vector3(0.0F, 1.0F, 0.0F)) * m_viewDirection;
  view.Frame(sphere->first, sphere->second, direction, m_margin);
  return view;
}

void UIModelView::Populate(std::vector<UIDrawItem>& _items, float _alpha, int _sortingOrder) const
{
  // A 3D view cannot fade; it shows while its screen is mostly visible.
  if (_alpha < 0.5F)
  {
    return;
  }
  std::optional<InsetView> view = CurrentView();
  if (!view)
  {
    return;
  }
  UIDrawItem item;
  item.kind = UIDrawItem::Kind::Inset;
  item.corners = ScreenCorners();
  item.inset = *view;
  item.sortingOrder = _sortingOrder;
  _items.push_back(std::move(item));
}
}  // namespace Platform
