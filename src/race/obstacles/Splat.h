#pragma once
// Splat: a pooled paint decal that a cannon ball leaves on the road. It lives
// m_timeInitial seconds, shrinking linearly from its full size to nothing, and then goes
// back to the pool. The splat manager sets its lifetime, size and colour when it takes
// one from the pool.
//
// The decal is drawn by the first renderer on the object or below it (the splat's own
// -Z axis faces away from the surface, so the template lays its decal on a child turned
// to match).

#include "core/PoolableComponent.h"
#include "platform/render/Renderer.h"

namespace Morvel
{
class Splat : public PoolableComponent
{
 public:
  static constexpr const char* COLOR_PROPERTY = "_BaseColor";

  float m_timeInitial = 1.0F;
  Platform::Vector3 m_scaleSettings{1.0F};

  float TimeLeft() const { return m_timer; }
  const Platform::Vector3& CurrentScale() const { return m_scale; }

  // Sets the lifetime and restarts the countdown.
  void SetLifetime(float _seconds);
  void SetSize(const Platform::Vector3& _scale);
  void SetColor(const Platform::Vector4& _color);

  void OnStartedFromPoolImpl() override;
  void OnRelesasedToPoolImpl() override {}
  void Update() override;

 private:
  Platform::Renderer* SplatRenderer();
  void ApplyScale();

  float m_timer = 0.0F;
  Platform::Vector3 m_scale{1.0F};
  Platform::Ref<Platform::Renderer> m_renderer;
};
}  // namespace Morvel
