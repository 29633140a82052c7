#include "platform/render/TextLabel.h"

#include "platform/runtime/Transform.h"

namespace Platform
{
namespace
{
const std::shared_ptr<Material>& TextMaterial()
{
  static const std::shared_ptr<Material> material = []
  {
    auto made = Material::Create("Default-Text", Vector4(1.0F), Material::eShader::Particle);
    made->receiveFog = false;
    return made;
  }();
  return material;
}
}  // namespace

const std::shared_ptr<Material>& TextLabel::FallbackMaterial() const { return TextMaterial(); }

void TextLabel::Collect(DrawList& _list) const
{
  const std::shared_ptr<Font> font = m_font ? m_font : Font::Default();
  if (!font || text.empty())
  {
    return;
  }
  m_layout.Update(font, text);
  const std::vector<Font::GlyphQuad>& quads = m_layout.glyphs();
  if (quads.empty())
  {
    return;
  }
  const Material& material = DrawMaterial();
  Vector3 centre = transform().position();
  const Vector3 right = faceCamera ? _list.camera().right : transform().right();
  const Vector3 up = faceCamera ? _list.camera().up : transform().up();
  float lineSize = characterSize;
  // Centre the block: half the widest line to the left, the lines around the middle.
  const float width = m_layout.width();
  const auto lines = static_cast<float>(m_layout.lines().size());
  Vector4 tint = color * EffectiveColor();
  if (fitToScreen && faceCamera)
  {
    const LabelScreenFit::Label label{centre, characterSize, width / font->lineHeight(), lines};
    const std::optional<LabelScreenFit::Placement> fitted = LabelScreenFit::Fit(
        label, screenFit, _list.camera().viewProjection, _list.camera().position, up, _list.viewportPixels());
    if (!fitted)
    {
      return;
    }
    centre = fitted->centre;
    lineSize = fitted->lineHeight;
    tint.a *= fitted->alpha;
  }
  const float scale = lineSize / font->lineHeight();
  const Vector2 offset{-width * 0.5F,
                       (lines - 1.0F) * font->lineHeight() * 0.5F - (font->ascent() + font->descent()) * 0.5F};
  std::span<DynamicVertex> out =
      _list.AddTriangles(material, font->atlas().get(), Vector4(1.0F), quads.size() * 6, centre);
  const auto place = [&](float _x, float _y)
  { return centre + right * ((_x + offset.x) * scale) + up * ((_y + offset.y) * scale); };
  float baseline = 0.0F;  // each line below the one before
  for (const TextLayout::Line& line : m_layout.lines())
  {
    for (uint32_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i)
    {
      const Font::GlyphQuad& q = quads[i];
      const float low = baseline + q.min.y;
      const float high = baseline + q.max.y;
      const DynamicVertex topLeft{place(q.min.x, high), {q.uvMin.x, q.uvMax.y}, tint};
      const DynamicVertex topRight{place(q.max.x, high), {q.uvMax.x, q.uvMax.y}, tint};
      const DynamicVertex bottomRight{place(q.max.x, low), {q.uvMax.x, q.uvMin.y}, tint};
      const DynamicVertex bottomLeft{place(q.min.x, low), {q.uvMin.x, q.uvMin.y}, tint};
      WriteQuad(&out[static_cast<size_t>(i) * 6], topLeft, topRight, bottomRight, bottomLeft);
    }
    baseline -= font->lineHeight();
  }
}
}  // namespace Platform
