#pragma once
// CapsuleCollider: a cylinder with half-sphere ends along one of the object's axes.
// `height` is the full length including both ends (at least twice the radius).

#include "platform/physics/Collider.h"

namespace Platform
{
class CapsuleCollider final : public Collider
{
 public:
  enum class eDirection
  {
    X = 0,
    Y = 1,
    Z = 2,
  };

  float radius() const { return m_radius; }
  void SetRadius(float _radius);
  float height() const { return m_height; }
  void SetHeight(float _height);
  eDirection direction() const { return m_direction; }
  void SetDirection(eDirection _direction);

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& _scale) const override;

 private:
  float m_radius = 0.5F;
  float m_height = 2.0F;
  eDirection m_direction = eDirection::Y;
};
}  // namespace Platform
