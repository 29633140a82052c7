#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/render/Font.h"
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
  if (const std::shared_ptr<Font> font = Font::Default())
  {
    m_layout.Update(font, m_text);
    item.layout = &m_layout;
  }
  // The element's vertical world scale turns canvas units into pixels.
  const float pixelsPerUnit = transform().lossyScale().y;
  item.fontSizePixels = m_fontSize * pixelsPerUnit;
  item.alignment = m_alignment;
  item.sortingOrder = _sortingOrder;
  _items.push_back(std::move(item));
}
}  // namespace Platform
