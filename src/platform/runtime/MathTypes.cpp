/*
 * Builds and takes apart rotations on top of glm, with degrees outside and radians inside.
 * EulerToQuaternion and QuaternionToEuler must keep the same axis order, since the second reads
 * its angles from the matrix the first implies. Directions too short to normalise give the
 * identity rotation rather than NaN.
 */
#include "platform/runtime/MathTypes.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace Platform
{
namespace
{
// Brings an angle into [0, 360): -30 gives 330 and 725 gives 5.
float Wrap360(float _degrees)
{
  float wrapped = std::fmod(_degrees, 360.0F);
  if (wrapped < 0.0F)
  {
    wrapped += 360.0F;
  }
  // A tiny negative angle plus 360 can round to exactly 360, which is outside the range.
  return wrapped >= 360.0F ? 0.0F : wrapped;
}
}  // namespace

Quaternion IdentityRotation() { return Quaternion(1.0F, 0.0F, 0.0F, 0.0F); }

Quaternion AngleAxis(float _degrees, const Vector3& _axis)
{
  const float length = glm::length(_axis);
  if (length < 1e-6F)
  {
    return IdentityRotation();
  }
  // The axis may have any length; it is divided out because glm expects a unit axis.
  return glm::angleAxis(glm::radians(_degrees), _axis / length);
}

Quaternion EulerToQuaternion(const Vector3& _degrees)
{
  const Quaternion qx = AngleAxis(_degrees.x, Axis::RIGHT);
  const Quaternion qy = AngleAxis(_degrees.y, Axis::UP);
  const Quaternion qz = AngleAxis(_degrees.z, Axis::FORWARD);
  // The rightmost factor acts first; changing this order breaks QuaternionToEuler.
  return qy * qx * qz;
}

// The angles may differ from those put in while meaning the same rotation, because asin keeps x
// within 90 degrees of level: (100, 0, 0) comes back as about (80, 180, 180).
Vector3 QuaternionToEuler(const Quaternion& _rotation)
{
  // For R = Ry * Rx * Rz: R12 = -sin(x), R02/R22 give y, R10/R11 give z (row, column).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(_rotation));
  // glm stores matrices by column, so the indices are swapped to read as row, column.
  const auto at = [&](int _row, int _col) { return m[_col][_row]; };
  // Rounding can push the sine slightly past 1, where asin would give NaN.
  const float sinX = glm::clamp(-at(1, 2), -1.0F, 1.0F);
  float x = std::asin(sinX);
  float y = 0.0F;
  float z = 0.0F;
  if (std::abs(sinX) < 0.9999F)
  {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  }
  else
  {
    // Looking almost straight up or down, y and z turn about the same axis and cannot be told
    // apart. z stays 0 and y takes the whole turn.
    y = std::atan2(-at(2, 0), at(0, 0));
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& _forward, const Vector3& _up)
{
  if (glm::length(_forward) < 1e-6F)
  {
    return IdentityRotation();
  }
  const Vector3 f = glm::normalize(_forward);
  Vector3 r = glm::cross(_up, f);
  // _up is parallel to the view direction, or zero, and gives no right vector. World up is used
  // instead, or world forward when the view itself is nearly vertical.
  if (glm::length(r) < 1e-6F)
  {
    r = glm::cross(std::abs(f.y) < 0.99F ? Axis::UP : Axis::FORWARD, f);
  }
  r = glm::normalize(r);
  const Vector3 u = glm::cross(f, r);
  glm::mat3 basis;
  // The columns are where the X, Y and Z axes end up. The cross products above are ordered so that
  // identity directions give right, up, forward.
  basis[0] = r;
  basis[1] = u;
  basis[2] = f;
  return glm::normalize(glm::quat_cast(basis));
}
}  // namespace Platform
