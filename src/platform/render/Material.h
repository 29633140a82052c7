#pragma once
// Material: how a surface is drawn: a shader kind, named colours ("_BaseColor" is the
// base colour), an optional texture and a blend mode. Materials are shared by the
// renderers that use them (std::shared_ptr); per-object colours go through a
// MaterialPropertyBlock instead of a copy.
//
// Shader kinds:
//   Lit          base colour x texture, lit by the scene's directional light and ambient
//   Unlit        base colour x texture, no lighting (decals, markers)
//   SkyGradient  the sky: "_TopColor" overhead, "_HorizonColor" at the horizon,
//                "_BottomColor" below it
//   Particle     unlit, vertex colour x base colour x texture (particles, trails, text)

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/Texture.h"

namespace Platform
{
class Material
{
 public:
  enum class eShader
  {
    Lit,
    Unlit,
    SkyGradient,
    Particle
  };
  enum class eBlend
  {
    Opaque,
    AlphaBlend,
    Additive
  };

  static constexpr std::string_view BASE_COLOR = "_BaseColor";
  static constexpr std::string_view TOP_COLOR = "_TopColor";
  static constexpr std::string_view HORIZON_COLOR = "_HorizonColor";
  static constexpr std::string_view BOTTOM_COLOR = "_BottomColor";

  explicit Material(std::string _name = "Material", eShader _shader = eShader::Lit);

  static std::shared_ptr<Material> Create(std::string _name, const Vector4& _color, eShader _shader = eShader::Lit);
  static std::shared_ptr<Material> SkyGradient(std::string _name, const Vector4& _top, const Vector4& _horizon,
                                               const Vector4& _bottom);

  const std::string& name() const { return m_name; }
  eShader shader() const { return m_shader; }
  void SetShader(eShader _shader) { m_shader = _shader; }

  // The base colour ("_BaseColor").
  Vector4 color() const { return GetColor(BASE_COLOR); }
  void SetColor(const Vector4& _color) { SetColor(BASE_COLOR, _color); }
  // Unknown names read white, as an unset shader colour does.
  Vector4 GetColor(std::string_view _name) const;
  void SetColor(std::string_view _name, const Vector4& _color) { m_properties.SetColor(_name, _color); }
  bool HasProperty(std::string_view _name) const { return m_properties.HasProperty(_name); }
  float GetFloat(std::string_view _name, float _default = 0.0F) const;
  void SetFloat(std::string_view _name, float _value) { m_properties.SetFloat(_name, _value); }

  const std::shared_ptr<Texture>& mainTexture() const { return m_mainTexture; }
  void SetMainTexture(std::shared_ptr<Texture> _texture) { m_mainTexture = std::move(_texture); }

  eBlend blend = eBlend::Opaque;
  bool receiveFog = true;
  // Draw order among transparent surfaces of one camera; higher draws later.
  int renderQueue = 2000;

 private:
  std::string m_name;
  eShader m_shader;
  MaterialPropertyBlock m_properties;
  std::shared_ptr<Texture> m_mainTexture;
};
}  // namespace Platform
