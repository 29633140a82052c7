#pragma once
// Conversions between the game's glm values and Bullet's. Private to the physics folder:
// nothing outside it includes Bullet.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/runtime/MathTypes.h"

namespace Platform
{
inline btVector3 ToBullet(const Vector3& _v) { return {_v.x, _v.y, _v.z}; }
inline Vector3 FromBullet(const btVector3& _v) { return {_v.x(), _v.y(), _v.z()}; }
inline btQuaternion ToBullet(const Quaternion& _q) { return {_q.x, _q.y, _q.z, _q.w}; }
inline Quaternion FromBullet(const btQuaternion& _q) { return {_q.w(), _q.x(), _q.y(), _q.z()}; }
inline btTransform ToBullet(const Vector3& _position, const Quaternion& _rotation)
{
  return btTransform(ToBullet(_rotation), ToBullet(_position));
}
}  // namespace Platform
