#pragma once
// BoxCollider: a box of the given full size along the object's axes.

#include "platform/physics/Collider.h"

namespace Platform
{
class BoxCollider final : public Collider
{
 public:
  const Vector3& size() const { return m_size; }
  // Every side must be above 0; others are reported and ignored.
  void SetSize(const Vector3& _size);

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& _scale) const override;

 private:
  Vector3 m_size{1.0F};
};
}  // namespace Platform
