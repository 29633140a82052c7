#include "platform/render/ScreenDrawList.h"

#include <cmath>

#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Texture.h"

namespace Platform
{
namespace
{
void WriteQuad(DynamicVertex* _out, const DynamicVertex& _lowerLeft, const DynamicVertex& _upperLeft,
               const DynamicVertex& _upperRight, const DynamicVertex& _lowerRight)
{
  _out[0] = _lowerLeft;
  _out[1] = _upperLeft;
  _out[2] = _upperRight;
  _out[3] = _lowerLeft;
  _out[4] = _upperRight;
  _out[5] = _lowerRight;
}

Vector3 OnScreen(const Vector2& _pixel) { return {_pixel.x, _pixel.y, 0.0F}; }

// The box's own frame: its lower-left corner, unit axes along its bottom and left edges,
// and its size along them.
struct BoxFrame
{
  Vector2 origin{0.0F};
  Vector2 right{1.0F, 0.0F};
  Vector2 up{0.0F, 1.0F};
  Vector2 size{0.0F};

  explicit BoxFrame(const ScreenDrawList::Corners& _box) : origin(_box[0])
  {
    const Vector2 bottom = _box[3] - _box[0];
    const Vector2 left = _box[1] - _box[0];
    size = {glm::length(bottom), glm::length(left)};
    if (size.x > 0.0F)
    {
      right = bottom / size.x;
    }
    if (size.y > 0.0F)
    {
      up = left / size.y;
    }
  }
  Vector2 At(float _x, float _y) const { return origin + right * _x + up * _y; }
  // Axis-aligned boxes snap their pen to whole pixels so glyphs stay sharp.
  bool axisAligned() const { return right.y == 0.0F && up.x == 0.0F; }
};

}  // namespace

const Material& ScreenDrawList::ScreenMaterial()
{
  static const std::shared_ptr<Material> material = []
  {
    auto made = Material::Create("Default-Screen", Vector4(1.0F), Material::eShader::Particle);
    made->blend = Material::eBlend::AlphaBlend;
    made->receiveFog = false;
    return made;
  }();
  return *material;
}

DrawItem& ScreenDrawList::NewItem(const Texture* _texture, size_t _vertexCount)
{
  DrawItem& item = m_items.emplace_back();
  item.material = &ScreenMaterial();
  item.texture = _texture;
  item.color = Vector4(1.0F);  // the vertices carry the colour
  item.lit = false;
  item.transparent = true;
  item.fog = false;
  item.firstVertex = static_cast<uint32_t>(m_frame.dynamicVertices.size());
  item.vertexCount = static_cast<uint32_t>(_vertexCount);
  m_frame.dynamicVertices.resize(m_frame.dynamicVertices.size() + _vertexCount);
  return item;
}

void ScreenDrawList::AddQuad(const Corners& _corners, const Vector4& _color, const Texture* _texture,
                             const Vector4& _uv)
{
  if (_color.a <= 0.0F)
  {
    return;
  }
  const DrawItem& item = NewItem(_texture, 6);
  WriteQuad(&m_frame.dynamicVertices[item.firstVertex], {OnScreen(_corners[0]), {_uv.x, _uv.y}, _color},
            {OnScreen(_corners[1]), {_uv.x, _uv.w}, _color}, {OnScreen(_corners[2]), {_uv.z, _uv.w}, _color},
            {OnScreen(_corners[3]), {_uv.z, _uv.y}, _color});
}

size_t ScreenDrawList::AddText(const Font& _font, std::string_view _utf8, const Corners& _box, float _pixelHeight,
                               const Vector4& _color, int _horizontal, int _vertical)
{
  // Laid out for this call only, so the font is borrowed rather than shared.
  TextLayout layout;
  layout.Update(std::shared_ptr<const Font>(std::shared_ptr<const Font>(), &_font), _utf8);
  return AddText(layout, _box, _pixelHeight, _color, _horizontal, _vertical);
}

size_t ScreenDrawList::AddText(const TextLayout& _layout, const Corners& _box, float _pixelHeight,
                               const Vector4& _color, int _horizontal, int _vertical)
{
  const Font* font = _layout.font();
  if (font == nullptr || _layout.text().empty() || _pixelHeight <= 0.0F || _color.a <= 0.0F ||
      font->pixelHeight() <= 0.0F)
  {
    return 0;
  }
  const size_t glyphs = _layout.glyphs().size();
  if (glyphs == 0)
  {
    return 0;
  }
  const BoxFrame box(_box);
  const float scale = _pixelHeight / font->pixelHeight();
  const std::vector<TextLayout::Line>& lines = _layout.lines();
  const float lineHeight = font->lineHeight() * scale;
  const float ascent = font->ascent() * scale;
  const float descent = font->descent() * scale;  // negative
  const float blockHeight = ascent - descent + lineHeight * static_cast<float>(lines.size() - 1);
  float firstBaseline = 0.0F;
  if (_vertical > 0)
  {
    firstBaseline = box.size.y - ascent;
  }
  else if (_vertical < 0)
  {
    firstBaseline = blockHeight - ascent;
  }
  else
  {
    firstBaseline = (box.size.y + blockHeight) * 0.5F - ascent;
  }
  const DrawItem& item = NewItem(font->atlas().get(), glyphs * 6);
  DynamicVertex* out = &m_frame.dynamicVertices[item.firstVertex];
  for (size_t index = 0; index < lines.size(); ++index)
  {
    const TextLayout::Line& line = lines[index];
    const float width = line.width * scale;
    float penX = _horizontal < 0 ? 0.0F : (_horizontal > 0 ? box.size.x - width : (box.size.x - width) * 0.5F);
    float baseline = firstBaseline - lineHeight * static_cast<float>(index);
    if (box.axisAligned())
    {
      penX = std::round(box.origin.x + penX) - box.origin.x;
      baseline = std::round(box.origin.y + baseline) - box.origin.y;
    }
    for (uint32_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i)
    {
      const Font::GlyphQuad& glyph = _layout.glyphs()[i];
      const auto at = [&](float _x, float _y) { return OnScreen(box.At(penX + _x * scale, baseline + _y * scale)); };
      WriteQuad(out, {at(glyph.min.x, glyph.min.y), {glyph.uvMin.x, glyph.uvMin.y}, _color},
                {at(glyph.min.x, glyph.max.y), {glyph.uvMin.x, glyph.uvMax.y}, _color},
                {at(glyph.max.x, glyph.max.y), {glyph.uvMax.x, glyph.uvMax.y}, _color},
                {at(glyph.max.x, glyph.min.y), {glyph.uvMax.x, glyph.uvMin.y}, _color});
      out += 6;
    }
  }
  return glyphs;
}
}  // namespace Platform
