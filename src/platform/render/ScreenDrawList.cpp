#include "platform/render/ScreenDrawList.h"

#include <cmath>

#include "platform/render/Font.h"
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

std::vector<std::string_view> SplitLines(std::string_view _utf8)
{
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t at = _utf8.find('\n'); at != std::string_view::npos; at = _utf8.find('\n', start))
  {
    lines.push_back(_utf8.substr(start, at - start));
    start = at + 1;
  }
  lines.push_back(_utf8.substr(start));
  return lines;
}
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

std::vector<std::string> LinesOf(const Font& _font, std::string_view _utf8, float _boxWidth, float _scale, bool _wrap)
{
  if (_wrap && _boxWidth > 0.0F && _scale > 0.0F)
  {
    return _font.WrapLines(_utf8, _boxWidth / _scale);
  }
  std::vector<std::string> lines;
  for (std::string_view line : SplitLines(_utf8))
  {
    lines.emplace_back(line);
  }
  return lines;
}
}  // namespace

size_t ScreenDrawList::AddText(const Font& _font, std::string_view _utf8, const Corners& _box, float _pixelHeight,
                               const Vector4& _color, int _horizontal, int _vertical, TextFlow _flow)
{
  if (_utf8.empty() || _pixelHeight <= 0.0F || _color.a <= 0.0F || _font.pixelHeight() <= 0.0F)
  {
    return 0;
  }
  const BoxFrame box(_box);
  const float scale = _pixelHeight / _font.pixelHeight();
  std::vector<std::string> lines = LinesOf(_font, _utf8, box.size.x, scale, _flow.wrap);
  const float lineHeight = _font.lineHeight() * scale;
  const float ascent = _font.ascent() * scale;
  const float descent = _font.descent() * scale;  // negative
  if (_flow.clip && lineHeight > 0.0F)
  {
    // Whole lines that do not fit are left out rather than cut through; the first line
    // always stays (cut at the edges if even it does not fit).
    const float room = (box.size.y - (ascent - descent)) / lineHeight;
    const size_t fit = room < 0.0F ? 1 : static_cast<size_t>(std::floor(room + 1e-4F)) + 1;
    if (lines.size() > fit)
    {
      lines.resize(fit);
    }
  }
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

  std::vector<PlacedGlyph> placed;
  for (size_t index = 0; index < lines.size(); ++index)
  {
    const float width = _font.MeasureWidth(lines[index]) * scale;
    float penX = _horizontal < 0 ? 0.0F : (_horizontal > 0 ? box.size.x - width : (box.size.x - width) * 0.5F);
    float baseline = firstBaseline - lineHeight * static_cast<float>(index);
    if (box.axisAligned())
    {
      penX = std::round(box.origin.x + penX) - box.origin.x;
      baseline = std::round(box.origin.y + baseline) - box.origin.y;
    }
    for (const Font::GlyphQuad& glyph : _font.Layout(lines[index]))
    {
      PlacedGlyph quad{{penX + glyph.min.x * scale, baseline + glyph.min.y * scale},
                       {penX + glyph.max.x * scale, baseline + glyph.max.y * scale},
                       glyph.uvMin,
                       glyph.uvMax};
      if (!_flow.clip || ClipToBox(quad, box.size))
      {
        placed.push_back(quad);
      }
    }
  }
  if (placed.empty())
  {
    return 0;
  }
  const DrawItem& item = NewItem(_font.atlas().get(), placed.size() * 6);
  DynamicVertex* out = &m_frame.dynamicVertices[item.firstVertex];
  for (const PlacedGlyph& glyph : placed)
  {
    const auto at = [&](float _x, float _y) { return OnScreen(box.At(_x, _y)); };
    WriteQuad(out, {at(glyph.min.x, glyph.min.y), {glyph.uvMin.x, glyph.uvMin.y}, _color},
              {at(glyph.min.x, glyph.max.y), {glyph.uvMin.x, glyph.uvMax.y}, _color},
              {at(glyph.max.x, glyph.max.y), {glyph.uvMax.x, glyph.uvMax.y}, _color},
              {at(glyph.max.x, glyph.min.y), {glyph.uvMax.x, glyph.uvMin.y}, _color});
    out += 6;
  }
  return placed.size();
}
}  // namespace Platform
