// The primitive colliders: each builds its Bullet shape at the object's world scale.

#include <algorithm>
#include <cmath>
#include <string>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Console.h"

namespace Platform
{
namespace
{
// Absolute values make a mirrored axis count by its size: (1, -3, 2) gives 3.
float LargestAxis(const Vector3& _scale)
{
  return std::max({std::fabs(_scale.x), std::fabs(_scale.y), std::fabs(_scale.z)});
}
}  // namespace

void SphereCollider::SetRadius(float _radius)
{
  // The negated test also turns away NaN, which a plain "<= 0" would let through.
  if (!(_radius > 0.0F))
  {
    Console::Error("SphereCollider radius must be above 0; keeping " + std::to_string(m_radius));
    return;
  }
  m_radius = _radius;
  ShapeChanged();
}

// A Bullet sphere has a single radius, so uneven scale cannot squash it. Radius 0.5 at scale (1,
// -3, 2) becomes 1.5.
std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& _scale) const
{
  return std::make_unique<btSphereShape>(m_radius * LargestAxis(_scale));
}

void BoxCollider::SetSize(const Vector3& _size)
{
  // One bad side rejects the whole size, so m_size is never partly updated.
  if (!(_size.x > 0.0F && _size.y > 0.0F && _size.z > 0.0F))
  {
    Console::Error("BoxCollider sides must all be above 0; keeping the old size");
    return;
  }
  m_size = _size;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& _scale) const
{
  // Bullet takes half extents, and they must not be negative under a mirrored scale. Size (2, 1,
  // 4) at scale (1, -2, 1) gives (1, 1, 2).
  const Vector3 half = glm::abs(m_size * _scale) * 0.5F;
  return std::make_unique<btBoxShape>(ToBullet(half));
}

void CapsuleCollider::SetRadius(float _radius)
{
  if (!(_radius > 0.0F))
  {
    Console::Error("CapsuleCollider radius must be above 0; keeping " + std::to_string(m_radius));
    return;
  }
  m_radius = _radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float _height)
{
  // Zero is allowed, unlike for the radius, because CreateShape then falls back to a sphere.
  if (!(_height >= 0.0F))
  {
    Console::Error("CapsuleCollider height must not be negative; keeping " + std::to_string(m_height));
    return;
  }
  m_height = _height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(eDirection _direction)
{
  m_direction = _direction;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& _scale) const
{
  // The direction's value indexes the scale, so X, Y and Z must stay 0, 1 and 2.
  const int axis = static_cast<int>(m_direction);
  const Vector3 scale = glm::abs(_scale);
  // The larger of the two axes across the capsule keeps it round. Along Y with radius 0.5, height
  // 2 and scale (1, 2, 3), the radius is 1.5 and the cylinder 2 * 2 - 3 = 1.
  const float radialScale = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float radius = m_radius * radialScale;
  // A height shorter than the two end caps makes a sphere.
  const float cylinder = std::max(m_height * scale[axis] - 2.0F * radius, 0.0F);
  // Bullet's capsule height leaves out the end caps, hence the cylinder length is passed.
  switch (m_direction)
  {
    case eDirection::X:
      return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case eDirection::Z:
      return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    case eDirection::Y:
      break;
  }
  // Bullet's plain capsule stands along Y, so that case leaves the switch and ends here.
  return std::make_unique<btCapsuleShape>(radius, cylinder);
}
}  // namespace Platform
