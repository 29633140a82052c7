#pragma once
// The vector types of the 3D world. Left-handed like the game's design: +X right,
// +Y up, +Z forward; angles in degrees at the interfaces.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Platform
{
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace Axis
{
inline constexpr Vector3 RIGHT{1.0F, 0.0F, 0.0F};
inline constexpr Vector3 UP{0.0F, 1.0F, 0.0F};
inline constexpr Vector3 FORWARD{0.0F, 0.0F, 1.0F};
}  // namespace Axis

// Rotation from Euler angles in degrees, applied about Z, then X, then Y.
Quaternion EulerToQuaternion(const Vector3& _degrees);
// Euler angles in degrees, each in [0, 360), of a rotation (inverse of the above).
Vector3 QuaternionToEuler(const Quaternion& _rotation);
Quaternion AngleAxis(float _degrees, const Vector3& _axis);
// The rotation whose forward is _forward and whose up is as close to _up as possible.
Quaternion LookRotation(const Vector3& _forward, const Vector3& _up = Axis::UP);
Quaternion IdentityRotation();
}  // namespace Platform
