#pragma once
// SphereCollider: a ball of the given radius, scaled by the largest axis of the object's scale.

#include "platform/physics/Collider.h"

namespace Platform
{
class SphereCollider final : public Collider
{
 public:
  float radius() const { return m_radius; }
  // Radii must be above 0; others are reported and ignored.
  void SetRadius(float _radius);

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& _scale) const override;

 private:
  float m_radius = 0.5F;
};
}  // namespace Platform
