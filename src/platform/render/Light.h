#pragma once
// Light: the scene's sun, a directional light shining along its transform's forward.
// The renderer uses the first active light it finds; scenes hold one.

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"

namespace Platform
{
class Light final : public Component
{
 public:
  Vector4 color{1.0F, 0.96F, 0.9F, 1.0F};
  float intensity = 1.0F;
};
}  // namespace Platform
