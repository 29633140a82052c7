/*
 * Turns a label into one draw item: corners in screen pixels, tinted colour, pixel font size and,
 * when a font is available, a borrowed pointer to the layout kept between frames. The two
 * alignment functions split an anchor into the signs the renderer passes on when it draws the
 * text.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/render/Font.h"
#include "platform/render/ScreenDrawList.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/RectTransform.h"

namespace Platform
{
int HorizontalAlignment(TextAnchor _anchor)
{
  switch (_anchor)
  {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
      return -1;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return 1;
    default:
      return 0;
  }
}

int VerticalAlignment(TextAnchor _anchor)
{
  switch (_anchor)
  {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
      return 1;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      return -1;
    default:
      return 0;
  }
}

// Negative sizes become 0, which Populate treats as nothing to draw.
void Text::SetFontSize(float _size) { m_fontSize = std::max(_size, 0.0F); }

void Text::Populate(std::vector<UIDrawItem>& _items, float _alpha, int _sortingOrder) const
{
  if (m_text.empty() || m_fontSize <= 0.0F)
  {
    return;
  }
  UIDrawItem item;
  item.kind = UIDrawItem::Kind::Text;
  item.corners = ScreenCorners();
  item.color = color();
  item.color.a *= _alpha;
  item.text = m_text;
  // The element's vertical world scale turns canvas units into pixels.
  const float pixelsPerUnit = transform().lossyScale().y;
  // A size of 40 under a vertical world scale of 1.5 gives 60 pixels.
  item.fontSizePixels = m_fontSize * pixelsPerUnit;
  if (const std::shared_ptr<Font> font = Font::Default())
  {
    // Wrapped at the rectangle's width as drawn now: a resize or a new scale lays it out again.
    const float wrapWidth =
        m_wrap ? std::max(ScreenDrawList::WrapWidth(*font, item.corners, item.fontSizePixels), 1e-3F) : 0.0F;
    // An unwrapped text passes a width of 0, so the floor of 1e-3 keeps a wrapped text in a
    // zero-width box distinct from it.
    m_layout.Update(font, m_text, wrapWidth);
    // Points into this component, so the item must not outlive it.
    item.layout = &m_layout;
  }
  item.alignment = m_alignment;
  item.wrap = m_wrap;
  item.clip = m_clip;
  item.sortingOrder = _sortingOrder;
  _items.push_back(std::move(item));
}
}  // namespace Platform
