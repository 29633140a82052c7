#include "platform/render/TextLayout.h"

#include <algorithm>

namespace Platform
{
namespace
{
constexpr size_t RESERVED_GLYPHS = 32;
}  // namespace

bool TextLayout::Update(const std::shared_ptr<const Font>& _font, std::string_view _utf8, float _wrapWidth)
{
  const float wrapWidth = std::max(_wrapWidth, 0.0F);
  if (_font == m_font && _utf8 == m_text && wrapWidth == m_wrapWidth && !m_lines.empty())
  {
    return false;
  }
  if (m_glyphs.capacity() < RESERVED_GLYPHS)
  {
    // Labels change while they are shown (a clock, a count); room for a usual line up
    // front keeps those changes from allocating as the text grows by a character.
    m_text.reserve(RESERVED_GLYPHS);
    m_glyphs.reserve(RESERVED_GLYPHS);
    m_lines.reserve(4);
  }
  m_font = _font;
  m_text.assign(_utf8);
  m_wrapWidth = wrapWidth;
  m_glyphs.clear();
  m_lines.clear();
  m_width = 0.0F;
  const auto addLine = [this](std::string_view _text)
  {
    Line line;
    line.firstGlyph = static_cast<uint32_t>(m_glyphs.size());
    if (m_font != nullptr)
    {
      m_font->Layout(_text, m_glyphs);
      line.width = m_font->MeasureWidth(_text);
    }
    line.glyphCount = static_cast<uint32_t>(m_glyphs.size()) - line.firstGlyph;
    m_width = std::max(m_width, line.width);
    m_lines.push_back(line);
  };
  if (m_font != nullptr && wrapWidth > 0.0F)
  {
    for (const std::string& line : m_font->WrapLines(_utf8, wrapWidth))
    {
      addLine(line);
    }
    return true;
  }
  size_t start = 0;
  while (true)
  {
    const size_t end = _utf8.find('\n', start);
    addLine(_utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos)
    {
      break;
    }
    start = end + 1;
  }
  return true;
}
}  // namespace Platform
