/*
 * Ties a drawing component to the registry while it is enabled and settles which material and
 * colour it draws with. An own copy of the material replaces the shared one in the same pointer,
 * with m_ownsMaterial telling the two cases apart.
 */
#include "platform/render/Renderer.h"

#include "platform/render/RenderRegistry.h"

namespace Platform
{
void Renderer::OnEnable() { RenderRegistry::Join(*this); }

void Renderer::OnDisable() { RenderRegistry::Leave(*this); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> _material)
{
  m_sharedMaterial = std::move(_material);
  // Clearing the flag makes the next material() call copy again, so edits do not reach other users
  // of the new material.
  m_ownsMaterial = false;
}

Material& Renderer::material()
{
  if (!m_ownsMaterial)
  {
    const Material& source = m_sharedMaterial ? *m_sharedMaterial : *FallbackMaterial();
    m_sharedMaterial = std::make_shared<Material>(source);
    m_ownsMaterial = true;
  }
  return *m_sharedMaterial;
}

Vector4 Renderer::EffectiveColor() const
{
  // A block colour replaces the material's colour outright; the two are not multiplied.
  if (auto color = m_block.GetColor(Material::BASE_COLOR))
  {
    return *color;
  }
  return DrawMaterial().color();
}

const std::shared_ptr<Material>& Renderer::DefaultMaterial()
{
  static const std::shared_ptr<Material> fallback = Material::Create("Default", Vector4(0.8F, 0.8F, 0.8F, 1.0F));
  return fallback;
}

const Material& Renderer::DrawMaterial() const { return m_sharedMaterial ? *m_sharedMaterial : *FallbackMaterial(); }
}  // namespace Platform
