#pragma once
// TextLayout: a text laid out once in a font: its glyph quads line by line (each line
// from its own pen start at x = 0 on baseline 0, lines broken at '\n' and, with a wrap
// width, between words where a line would grow wider than that) and each line's width. Whoever draws the same text
// frame after frame keeps one (a world label, an interface text), so the text is decoded and laid out again only when
// it or the font changes, and a frame that draws it allocates nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Font.h"

namespace Platform
{
class TextLayout
{
 public:
  struct Line
  {
    uint32_t firstGlyph = 0;
    uint32_t glyphCount = 0;
    float width = 0.0F;  // pixels at the font's own size
  };

  // Lays _utf8 out in _font unless this already holds that layout; true when it did.
  // _wrapWidth: the widest a line may be, in pixels at the font's own size (0: no limit).
  bool Update(const std::shared_ptr<const Font>& _font, std::string_view _utf8, float _wrapWidth = 0.0F);

  const Font* font() const { return m_font.get(); }
  const std::string& text() const { return m_text; }
  float wrapWidth() const { return m_wrapWidth; }
  const std::vector<Font::GlyphQuad>& glyphs() const { return m_glyphs; }
  // At least one (an empty text has one empty line).
  const std::vector<Line>& lines() const { return m_lines; }
  // The widest line.
  float width() const { return m_width; }

 private:
  std::shared_ptr<const Font> m_font;
  std::string m_text;
  float m_wrapWidth = 0.0F;
  std::vector<Font::GlyphQuad> m_glyphs;
  std::vector<Line> m_lines;
  float m_width = 0.0F;
};
}  // namespace Platform
