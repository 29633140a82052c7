#include "platform/render/ScreenDrawList.h"

#include <cmath>

#include "platform/render/Font.h"
#include "platform/render/InsetView.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Texture.h"

namespace Platform
{
namespace
{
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

void ScreenDrawList::AddInset(const InsetView& _view)
{
  if (m_insets == nullptr || _view.width <= 0 || _view.height <= 0)
  {
    return;
  }
  const int inset = m_insets->CollectInset(_view);
  DrawItem& item = NewItem(nullptr, 0);
  item.inset = inset;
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

namespace
{
// One glyph in the box's own frame (pixels from its lower-left corner) with its atlas place.
struct PlacedGlyph
{
  Vector2 min{0.0F};
  Vector2 max{0.0F};
  Vector2 uvMin{0.0F};
  Vector2 uvMax{0.0F};
};

// Cuts the glyph at the box's edges, moving its texture coordinates with the cut; false
// when nothing of it is inside.
bool ClipToBox(PlacedGlyph& _glyph, const Vector2& _size)
{
  const Vector2 low = glm::max(_glyph.min, Vector2{0.0F});
  const Vector2 high = glm::min(_glyph.max, _size);
  if (high.x <= low.x || high.y <= low.y)
  {
    return false;
  }
  const Vector2 span = _glyph.max - _glyph.min;
  const Vector2 uvSpan = _glyph.uvMax - _glyph.uvMin;
  const Vector2 uvLow = _glyph.uvMin + uvSpan * (low - _glyph.min) / span;
  const Vector2 uvHigh = _glyph.uvMin + uvSpan * (high - _glyph.min) / span;
  _glyph = {low, high, uvLow, uvHigh};
  return true;
}

// Calls _place with every glyph of _layout where it sits in _box (cut to it when
// clipping), line by line.
template <class Place>
void PlaceGlyphs(const TextLayout& _layout, const BoxFrame& _box, float _scale, int _horizontal, int _vertical,
                 bool _clip, Place&& _place)
{
  const Font& font = *_layout.font();
  const std::vector<TextLayout::Line>& lines = _layout.lines();
  const float lineHeight = font.lineHeight() * _scale;
  const float ascent = font.ascent() * _scale;
  const float descent = font.descent() * _scale;  // negative
  size_t count = lines.size();
  if (_clip && lineHeight > 0.0F)
  {
    // Whole lines that do not fit are left out rather than cut through; the first line
    // always stays (cut at the edges if even it does not fit).
    const float room = (_box.size.y - (ascent - descent)) / lineHeight;
    count = std::min(count, room < 0.0F ? size_t{1} : static_cast<size_t>(std::floor(room + 1e-4F)) + 1);
  }
  const float blockHeight = ascent - descent + lineHeight * static_cast<float>(count - 1);
  float firstBaseline = 0.0F;
  if (_vertical > 0)
  {
    firstBaseline = _box.size.y - ascent;
  }
  else if (_vertical < 0)
  {
    firstBaseline = blockHeight - ascent;
  }
  else
  {
    firstBaseline = (_box.size.y + blockHeight) * 0.5F - ascent;
  }
  for (size_t index = 0; index < count; ++index)
  {
    const TextLayout::Line& line = lines[index];
    const float width = line.width * _scale;
    float penX = _horizontal < 0 ? 0.0F : (_horizontal > 0 ? _box.size.x - width : (_box.size.x - width) * 0.5F);
    float baseline = firstBaseline - lineHeight * static_cast<float>(index);
    if (_box.axisAligned())
    {
      penX = std::round(_box.origin.x + penX) - _box.origin.x;
      baseline = std::round(_box.origin.y + baseline) - _box.origin.y;
    }
    for (uint32_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i)
    {
      const Font::GlyphQuad& glyph = _layout.glyphs()[i];
      PlacedGlyph placed{{penX + glyph.min.x * _scale, baseline + glyph.min.y * _scale},
                         {penX + glyph.max.x * _scale, baseline + glyph.max.y * _scale},
                         glyph.uvMin,
                         glyph.uvMax};
      if (!_clip || ClipToBox(placed, _box.size))
      {
        _place(placed);
      }
    }
  }
}
}  // namespace

float ScreenDrawList::WrapWidth(const Font& _font, const Corners& _box, float _pixelHeight)
{
  if (_pixelHeight <= 0.0F || _font.pixelHeight() <= 0.0F)
  {
    return 0.0F;
  }
  return BoxFrame(_box).size.x * _font.pixelHeight() / _pixelHeight;
}

size_t ScreenDrawList::AddText(const Font& _font, std::string_view _utf8, const Corners& _box, float _pixelHeight,
                               const Vector4& _color, int _horizontal, int _vertical, TextFlow _flow)
{
  // Laid out for this call only, so the font is borrowed rather than shared.
  TextLayout layout;
  layout.Update(std::shared_ptr<const Font>(std::shared_ptr<const Font>(), &_font), _utf8,
                _flow.wrap ? std::max(WrapWidth(_font, _box, _pixelHeight), 1e-3F) : 0.0F);
  return AddText(layout, _box, _pixelHeight, _color, _horizontal, _vertical, _flow.clip);
}

size_t ScreenDrawList::AddText(const TextLayout& _layout, const Corners& _box, float _pixelHeight,
                               const Vector4& _color, int _horizontal, int _vertical, bool _clip)
{
  const Font* font = _layout.font();
  if (font == nullptr || _layout.text().empty() || _pixelHeight <= 0.0F || _color.a <= 0.0F ||
      font->pixelHeight() <= 0.0F || _layout.glyphs().empty())
  {
    return 0;
  }
  const BoxFrame box(_box);
  const float scale = _pixelHeight / font->pixelHeight();
  // Counted first, so the frame's vertex storage grows once and nothing else is allocated.
  size_t glyphs = 0;
  PlaceGlyphs(_layout, box, scale, _horizontal, _vertical, _clip, [&glyphs](const PlacedGlyph&) { ++glyphs; });
  if (glyphs == 0)
  {
    return 0;
  }
  const DrawItem& item = NewItem(font->atlas().get(), glyphs * 6);
  DynamicVertex* out = &m_frame.dynamicVertices[item.firstVertex];
  PlaceGlyphs(_layout, box, scale, _horizontal, _vertical, _clip,
              [&](const PlacedGlyph& _glyph)
              {
                const auto at = [&](float _x, float _y) { return OnScreen(box.At(_x, _y)); };
                WriteQuad(out, {at(_glyph.min.x, _glyph.min.y), {_glyph.uvMin.x, _glyph.uvMin.y}, _color},
                          {at(_glyph.min.x, _glyph.max.y), {_glyph.uvMin.x, _glyph.uvMax.y}, _color},
                          {at(_glyph.max.x, _glyph.max.y), {_glyph.uvMax.x, _glyph.uvMax.y}, _color},
                          {at(_glyph.max.x, _glyph.min.y), {_glyph.uvMax.x, _glyph.uvMin.y}, _color});
                out += 6;
              });
  return glyphs;
}
}  // namespace Platform
