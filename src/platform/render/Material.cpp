/*
 * Builds materials with defaults suited to their shader kind and answers property reads with a
 * fallback instead of failing. Colours and floats both live in the material's own property block,
 * where the constructor puts a white base colour.
 */
#include "platform/render/Material.h"

namespace Platform
{
Material::Material(std::string _name, eShader _shader) : m_name(std::move(_name)), m_shader(_shader)
{
  m_properties.SetColor(BASE_COLOR, Vector4(1.0F));
}

std::shared_ptr<Material> Material::Create(std::string _name, const Vector4& _color, eShader _shader)
{
  auto material = std::make_shared<Material>(std::move(_name), _shader);
  material->SetColor(_color);
  // Particles blend and take queue 3000, above the default 2000, so they draw after ordinary
  // transparent surfaces.
  if (_shader == eShader::Particle)
  {
    material->blend = eBlend::AlphaBlend;
    material->renderQueue = 3000;
  }
  return material;
}

// Only the three gradient colours are set here; the base colour stays white.
std::shared_ptr<Material> Material::SkyGradient(std::string _name, const Vector4& _top, const Vector4& _horizon,
                                                const Vector4& _bottom)
{
  auto material = std::make_shared<Material>(std::move(_name), eShader::SkyGradient);
  material->SetColor(TOP_COLOR, _top);
  material->SetColor(HORIZON_COLOR, _horizon);
  material->SetColor(BOTTOM_COLOR, _bottom);
  material->receiveFog = false;
  return material;
}

Vector4 Material::GetColor(std::string_view _name) const
{
  return m_properties.GetColor(_name).value_or(Vector4(1.0F));
}

float Material::GetFloat(std::string_view _name, float _default) const
{
  return m_properties.GetFloat(_name).value_or(_default);
}
}  // namespace Platform
