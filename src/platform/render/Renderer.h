#pragma once
// Renderer: the base of every component that draws (meshes, trails, decals, labels). It
// holds the shared material and an optional property block of per-object overrides;
// its object's layer decides which cameras draw it.
//
// material() follows the usual engine rule: the first call gives this renderer its own
// copy of the shared material, so later edits touch this object only. Colour changes
// that should not cost a material copy go through SetPropertyBlock.

#include <memory>

#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/runtime/Component.h"

namespace Platform
{
class Renderer : public Component
{
 public:
  const std::shared_ptr<Material>& sharedMaterial() const { return m_sharedMaterial; }
  void SetSharedMaterial(std::shared_ptr<Material> _material);
  Material& material();

  void SetPropertyBlock(const MaterialPropertyBlock& _block) { m_block = _block; }
  // Copies this renderer's overrides into _block (empty when none were set).
  void GetPropertyBlock(MaterialPropertyBlock& _block) const { _block = m_block; }
  bool HasPropertyBlock() const { return !m_block.isEmpty(); }
  // "_BaseColor" from the block, else from the material.
  Vector4 EffectiveColor() const;

  // Adds this frame's drawing for one camera; the material is set and the layer drawn.
  virtual void Collect(DrawList& _list) const = 0;
  // Join and leave the render system's registry; overrides call these.
  void OnEnable() override;
  void OnDisable() override;
  // The material to draw with when none is set.
  static const std::shared_ptr<Material>& DefaultMaterial();

 protected:
  // The material drawn with: the shared one, else this kind of renderer's fallback.
  const Material& DrawMaterial() const;
  virtual const std::shared_ptr<Material>& FallbackMaterial() const { return DefaultMaterial(); }

 private:
  std::shared_ptr<Material> m_sharedMaterial;
  bool m_ownsMaterial = false;
  MaterialPropertyBlock m_block;
};
}  // namespace Platform
