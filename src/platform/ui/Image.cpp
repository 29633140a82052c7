/*
 * Turns an image into at most one quad, textured or plain, shortened from the right by the fill
 * amount.
 */
#include "platform/ui/Image.h"

#include <algorithm>

namespace Platform
{
void Image::SetFillAmount(float _amount) { m_fillAmount = std::clamp(_amount, 0.0F, 1.0F); }

void Image::Populate(std::vector<UIDrawItem>& _items, float _alpha, int _sortingOrder) const
{
  if (m_fillAmount <= 0.0F)
  {
    return;
  }
  UIDrawItem item;
  item.kind = UIDrawItem::Kind::Quad;
  item.corners = ScreenCorners();
  if (m_fillAmount < 1.0F)
  {
    // Pull the right edge towards the left one.
    item.corners[2] = item.corners[1] + (item.corners[2] - item.corners[1]) * m_fillAmount;
    item.corners[3] = item.corners[0] + (item.corners[3] - item.corners[0]) * m_fillAmount;
  }
  item.color = color();
  item.color.a *= _alpha;
  item.texture = m_sprite.texture;
  item.uv = m_sprite.uv;
  if (m_fillAmount < 1.0F)
  {
    // The texture is cut by the same share as the quad, so it isn't squeezed: u from 0.5 to 1 at a
    // fill of 0.25 ends at 0.625.
    item.uv.z = item.uv.x + (item.uv.z - item.uv.x) * m_fillAmount;
  }
  item.sortingOrder = _sortingOrder;
  _items.push_back(std::move(item));
}
}  // namespace Platform
