#pragma once
// RenderSettings: the look of the world the scenes set: ambient colour, the sky material
// (switched per sub-level) and fog. The values belong to the current engine's
// RenderSystem; without one they live in a fallback kept for the process, so a scene
// can always set them.

#include <memory>

#include "platform/render/Material.h"

namespace Platform
{
struct RenderSettingsState
{
  enum class eFogMode
  {
    Linear,
    Exponential,
    ExponentialSquared
  };

  Vector4 ambientLight{0.35F, 0.38F, 0.45F, 1.0F};
  std::shared_ptr<Material> skybox;
  bool fog = false;
  eFogMode fogMode = eFogMode::Linear;
  Vector4 fogColor{0.5F, 0.5F, 0.5F, 1.0F};
  float fogStartDistance = 0.0F;
  float fogEndDistance = 300.0F;
  float fogDensity = 0.01F;
};

class RenderSettings
{
 public:
  static RenderSettingsState& State();

  static Vector4 ambientLight() { return State().ambientLight; }
  static void SetAmbientLight(const Vector4& _color) { State().ambientLight = _color; }
  static std::shared_ptr<Material> skybox() { return State().skybox; }
  static void SetSkybox(std::shared_ptr<Material> _sky) { State().skybox = std::move(_sky); }
  static bool fog() { return State().fog; }
  static void SetFog(bool _on) { State().fog = _on; }
};
}  // namespace Platform
