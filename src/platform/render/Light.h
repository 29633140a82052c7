#pragma once
// Light: the scene's sun, a directional light shining along its transform's forward.
// The renderer uses the first light that became active; scenes hold one.

#include "platform/render/RenderRegistry.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"

namespace Platform
{
class Light final : public Component
{
 public:
  Vector4 color{1.0F, 0.96F, 0.9F, 1.0F};
  float intensity = 1.0F;

  // Join and leave the render system's registry.
  void OnEnable() override { RenderRegistry::Join(*this); }
  void OnDisable() override { RenderRegistry::Leave(*this); }
};
}  // namespace Platform
