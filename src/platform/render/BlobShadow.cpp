/*
 * Draws a flat, fading quad at ground height beneath an object. Collect asks CurrentOpacity first
 * and adds nothing to the draw list once the spot has faded out.
 */
#include "platform/render/BlobShadow.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Transform.h"

namespace Platform
{
namespace
{
const std::shared_ptr<Material>& ShadowMaterial()
{
  // Built on the first call and then shared, so the returned reference stays valid.
  static const std::shared_ptr<Material> material = []
  {
    auto made = Material::Create("Default-BlobShadow", Vector4(0.0F, 0.0F, 0.0F, 1.0F), Material::eShader::Unlit);
    made->blend = Material::eBlend::AlphaBlend;
    made->renderQueue = 2400;
    made->SetMainTexture(Texture::RadialFalloff(64));
    return made;
  }();
  return material;
}
}  // namespace

const std::shared_ptr<Material>& BlobShadow::FallbackMaterial() const { return ShadowMaterial(); }

float BlobShadow::CurrentOpacity() const
{
  const float height = transform().position().y - groundHeight;
  // At 1.5 above ground with fadeHeight 3, the fade is 0.5. Below ground it stays 1, and a
  // fadeHeight of 0 turns fading off.
  const float fade = fadeHeight > 0.0F ? std::clamp(1.0F - height / fadeHeight, 0.0F, 1.0F) : 1.0F;
  return std::clamp(opacity, 0.0F, 1.0F) * fade;
}

void BlobShadow::Collect(DrawList& _list) const
{
  const float alpha = CurrentOpacity();
  if (alpha <= 0.0F)
  {
    return;
  }
  const Material& material = DrawMaterial();
  Vector3 heading = transform().forward();
  heading.y = 0.0F;
  // Facing straight up or down leaves no heading, and normalizing it would divide by zero.
  const Quaternion flat = glm::length(heading) > 1e-4F ? LookRotation(glm::normalize(heading)) : IdentityRotation();
  Vector3 at = transform().position();
  at.y = groundHeight;
  Vector4 color = EffectiveColor();
  color.a *= alpha;
  _list.AddMesh(*QuadMesh(), material, QuadMatrix(at, flat, size), color);
}
}  // namespace Platform
