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
  const std::vector<Font::GlyphQuad> quads = font->Layout(text);
  if (quads.empty())
  {
    return;
  }
  const Material& material = DrawMaterial();
  const Vector3 centre = transform().position();
  const Vector3 right = faceCamera ? _list.camera().right : transform().right();
  const Vector3 up = faceCamera ? _list.camera().up : transform().up();
  const float scale = characterSize / font->lineHeight();
  // Centre the block: half the widest line to the left, the lines around the middle.
  const float width = font->MeasureWidth(text);
  const float lines = static_cast<float>(font->LineCount(text));
  const Vector2 offset{-width * 0.5F,
                       (lines - 1.0F) * font->lineHeight() * 0.5F - (font->ascent() + font->descent()) * 0.5F};
  const Vector4 tint = color * EffectiveColor();
  std::span<DynamicVertex> out =
      _list.AddTriangles(material, font->atlas().get(), Vector4(1.0F), quads.size() * 6, centre);
  const auto place = [&](float _x, float _y)
  { return centre + right * ((_x + offset.x) * scale) + up * ((_y + offset.y) * scale); };
  for (size_t i = 0; i < quads.size(); ++i)
  {
    const Font::GlyphQuad& q = quads[i];
    const DynamicVertex topLeft{place(q.min.x, q.max.y), {q.uvMin.x, q.uvMax.y}, tint};
    const DynamicVertex topRight{place(q.max.x, q.max.y), {q.uvMax.x, q.uvMax.y}, tint};
    const DynamicVertex bottomRight{place(q.max.x, q.min.y), {q.uvMax.x, q.uvMin.y}, tint};
    const DynamicVertex bottomLeft{place(q.min.x, q.min.y), {q.uvMin.x, q.uvMin.y}, tint};
    DynamicVertex* v = &out[i * 6];
    v[0] = topLeft;
    v[1] = topRight;
    v[2] = bottomRight;
    v[3] = topLeft;
    v[4] = bottomRight;
    v[5] = bottomLeft;
  }
}
}  // namespace Platform
