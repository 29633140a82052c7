#pragma once
// Font: a TrueType font baked once into a texture atlas with stb_truetype, and the
// layout of UTF-8 text into glyph quads. World labels use it now and the UI layer later.
// The atlas holds Basic Latin, Latin-1, Latin Extended-A and common punctuation; other
// characters draw as '?'.
//
// Loading places every glyph in the atlas and keeps its metrics, but leaves drawing the
// glyphs' pixels to the first read of the atlas texture's image: a GPU backend reads it
// to upload it, the null backend never does, so a headless run lays text out without
// ever rasterising a glyph. The layout is the same either way.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/Texture.h"

namespace Platform
{
class Font
{
 public:
  // One character's rectangle: pixels from the pen start on the baseline (y up), and
  // its place in the atlas (texture coordinates, v up).
  struct GlyphQuad
  {
    Vector2 min{0.0F};
    Vector2 max{0.0F};
    Vector2 uvMin{0.0F};
    Vector2 uvMax{0.0F};
  };

  static constexpr const char* SYSTEM_FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  enum class eAtlas
  {
    DrawnOnFirstRead,  // the atlas image is drawn when a backend first reads it
    DrawnNow,          // drawn while loading, by stb_truetype's own packing and drawing
  };

  // None, with the reason reported, when the file is missing or not a font.
  static std::shared_ptr<Font> Load(const std::string& _path, float _pixelHeight = 48.0F,
                                    eAtlas _atlas = eAtlas::DrawnOnFirstRead);
  // DejaVu Sans: from assets/fonts when shipped there, else from fonts-dejavu-core.
  // Loaded on first use and kept; none when neither is present.
  static std::shared_ptr<Font> Default();

  float pixelHeight() const { return m_pixelHeight; }
  float ascent() const { return m_ascent; }
  float descent() const { return m_descent; }  // negative: below the baseline
  float lineHeight() const { return m_ascent - m_descent + m_lineGap; }
  const std::shared_ptr<Texture>& atlas() const { return m_atlas; }
  bool HasGlyph(uint32_t _codePoint) const { return m_glyphs.count(_codePoint) != 0; }

  // Lines break at '\n'; each line starts at x = 0, the first on baseline y = 0.
  std::vector<GlyphQuad> Layout(std::string_view _utf8) const;
  // The same, appended to _out (whose storage a caller can keep from frame to frame).
  void Layout(std::string_view _utf8, std::vector<GlyphQuad>& _out) const;
  // Width of the widest line in pixels.
  float MeasureWidth(std::string_view _utf8) const;
  int LineCount(std::string_view _utf8) const;
  // The text broken into lines no wider than _maxWidth pixels: at '\n', then between
  // words; a word wider than a line is broken between its characters. Spaces at a
  // break are dropped. Every line has at least one character, so nothing is lost.
  std::vector<std::string> WrapLines(std::string_view _utf8, float _maxWidth) const;

 private:
  struct Glyph
  {
    float x0, y0, x1, y1;  // atlas pixels
    float xoff, yoff, xoff2, yoff2;
    float advance;
  };

  Font() = default;
  const Glyph* Find(uint32_t _codePoint) const;

  float m_pixelHeight = 0.0F;
  float m_ascent = 0.0F;
  float m_descent = 0.0F;
  float m_lineGap = 0.0F;
  int m_atlasSize = 0;
  std::shared_ptr<Texture> m_atlas;
  std::unordered_map<uint32_t, Glyph> m_glyphs;
};
}  // namespace Platform
