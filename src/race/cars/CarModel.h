#pragma once
// CarModel: the visible car, one template per model under "cars/prefabs/<style>/<model>".
// It names the parts the car body animates: the wheels (rolling, the front ones
// steering, each laying a skid mark), the body mesh that cannon balls dent, and the
// exhaust flames shown on speeder strips.

#include <vector>

#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"

namespace Platform
{
class TrailRenderer;
class MeshRenderer;
}  // namespace Platform

namespace Morvel
{
class CarModel final : public Platform::Component
{
 public:
  struct WheelInfo
  {
    Platform::Ref<Platform::Transform> Model;
    bool IsSteeringWheel = false;
    Platform::Ref<Platform::Component> TrailRenderer;  // a TrailRenderer; may be absent
    bool IsDriveWheel = false;                         // not used by the sphere car
    float CurrentSteeringRotation = 0.0F;
    Platform::Vector3 CurrentMovingRotation{0.0F};
  };

  float Scale = 1.0F;
  // The object whose mesh is the car's body (the one dented by cannon balls).
  Platform::Ref<Platform::GameObject> BodyMeshFilterIdentifier;
  std::vector<Platform::Ref<Platform::ParticleSystem>> m_boostParticles;
  std::vector<WheelInfo> Wheels;

  void SetBoostParticle(bool _on);
  bool BoostParticlesOn() const { return m_boostParticlesOn; }
  // Skid marks on every wheel that has one.
  void SetTrailsEmitting(bool _emitting);
  bool TrailsEmitting() const { return m_trailsEmitting; }

 private:
  bool m_boostParticlesOn = false;
  bool m_trailsEmitting = false;
};
}  // namespace Morvel
