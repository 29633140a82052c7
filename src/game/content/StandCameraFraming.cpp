/*
 * Finds, every frame, the nearest camera distance at which the stand and its subject fit the free
 * band of the view. LateUpdate has Reach grow the stand's cylinder around the visible meshes,
 * RimPoints turn it into points, and Angles measure those points from each trial distance. A
 * halving search over that distance gives the position, and a tilt then centres the result in the
 * band. Start must run first, because it fixes the line of sight that LateUpdate slides along.
 */
#include "game/content/StandCameraFraming.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace Morvel
{
namespace
{
constexpr int RIM_SAMPLES = 24;
constexpr int SEARCH_STEPS = 40;

// Walks the subtree and widens the extent in place; it never shrinks it. An inactive node ends its
// whole branch, while a node with a disabled renderer is only skipped itself and its children
// still count.
void GrowReach(const Platform::Transform& _node, const Platform::Vector3& _axis, StandCameraFraming::Extent& _extent)
{
  if (!_node.gameObject().activeInHierarchy())
  {
    return;
  }
  const auto* renderer = _node.gameObject().GetComponent<Platform::MeshRenderer>();
  if (renderer != nullptr && renderer->IsActiveAndEnabled() && renderer->mesh())
  {
    const Platform::Bounds& local = renderer->mesh()->bounds();
    const Platform::Matrix4 world = _node.localToWorldMatrix();
    // Each bit of corner picks max or min on one axis: corner 5 (binary 101) is max x, min y, max
    // z. Corners of the local box are transformed one by one, so their distance from the axis
    // stays the same as the car turns; a world-aligned box would swell and shrink.
    for (int corner = 0; corner < 8; ++corner)
    {
      const Platform::Vector3 point((corner & 1) != 0 ? local.max.x : local.min.x,
                                    (corner & 2) != 0 ? local.max.y : local.min.y,
                                    (corner & 4) != 0 ? local.max.z : local.min.z);
      const Platform::Vector3 placed(world * Platform::Vector4(point, 1.0F));
      _extent.radius = std::max(_extent.radius, glm::length(glm::vec2(placed.x - _axis.x, placed.z - _axis.z)));
      _extent.bottom = std::min(_extent.bottom, placed.y);
      _extent.top = std::max(_extent.top, placed.y);
    }
  }
  for (const Platform::Transform* child : _node.children())
  {
    GrowReach(*child, _axis, _extent);
  }
}
}  // namespace

// The sight line touches the sphere at a tangent, hence the sine and not the tangent. The narrower
// half angle decides: radius 3 with a 60 degree field needs 3 / sin 30 = 6 at aspect 1, but about
// 10.8 at aspect 0.5. The clamps keep the divisor above zero.
float StandCameraFraming::FittingDistance(float _radius, float _fieldOfView, float _aspect)
{
  const float halfVertical = glm::radians(std::clamp(_fieldOfView, 1.0F, 179.0F)) * 0.5F;
  const float halfHorizontal = std::atan(std::tan(halfVertical) * std::max(_aspect, 0.01F));
  return _radius / std::sin(std::min(halfVertical, halfHorizontal));
}

StandCameraFraming::Extent StandCameraFraming::Reach(const Platform::Transform* _subject,
                                                     const Platform::Vector3& _axis, const Extent& _stand)
{
  Extent extent = _stand;
  if (_subject != nullptr)
  {
    GrowReach(*_subject, _axis, extent);
  }
  return extent;
}

std::vector<Platform::Vector3> StandCameraFraming::RimPoints(const Platform::Vector3& _axis, const Extent& _extent)
{
  std::vector<Platform::Vector3> points;
  points.reserve(2 * RIM_SAMPLES);
  for (int i = 0; i < RIM_SAMPLES; ++i)
  {
    const float angle = static_cast<float>(i) * glm::two_pi<float>() / static_cast<float>(RIM_SAMPLES);
    // Corners on a slightly larger circle: the polygon through them holds the whole rim.
    const float radius = _extent.radius / std::cos(glm::pi<float>() / static_cast<float>(RIM_SAMPLES));
    for (const float height : {_extent.bottom, _extent.top})
    {
      points.emplace_back(_axis.x + std::cos(angle) * radius, height, _axis.z + std::sin(angle) * radius);
    }
  }
  return points;
}

Platform::Vector3 StandCameraFraming::Angles(const std::vector<Platform::Vector3>& _points,
                                             const Platform::Vector3& _position, const Platform::Vector3& _forward)
{
  const Platform::Vector3 worldUp(0.0F, 1.0F, 0.0F);
  // Up is the part of world up at right angles to the view. Looking straight up or down leaves
  // nothing of it, so the z axis stands in.
  Platform::Vector3 up = worldUp - _forward * glm::dot(worldUp, _forward);
  up = glm::length(up) > 1e-5F ? glm::normalize(up) : Platform::Vector3(0.0F, 0.0F, 1.0F);
  const Platform::Vector3 side = glm::cross(up, _forward);
  // Starts with lowest above highest, so that the first point replaces both.
  Platform::Vector3 angles(glm::half_pi<float>(), -glm::half_pi<float>(), 0.0F);
  for (const Platform::Vector3& point : _points)
  {
    const Platform::Vector3 offset = point - _position;
    const float depth = glm::dot(offset, _forward);
    if (depth <= 1e-3F)
    {
      return {-glm::pi<float>(), glm::pi<float>(), glm::pi<float>()};  // behind the camera: nothing fits
    }
    const float vertical = std::atan2(glm::dot(offset, up), depth);
    angles.x = std::min(angles.x, vertical);
    angles.y = std::max(angles.y, vertical);
    angles.z = std::max(angles.z, std::abs(std::atan2(glm::dot(offset, side), depth)));
  }
  return angles;
}

// The direction is taken once, as LateUpdate moves the camera afterwards. A camera placed on the
// target has no direction to it and keeps the default +z.
void StandCameraFraming::Start()
{
  const Platform::Vector3 toTarget = m_target - transform().position();
  if (glm::length(toTarget) > 1e-4F)
  {
    m_direction = glm::normalize(toTarget);
  }
}

void StandCameraFraming::LateUpdate()
{
  const Platform::Camera* camera = GetComponent<Platform::Camera>();
  if (camera == nullptr)
  {
    return;
  }
  // Heights are world heights with the ground at 0, not offsets from m_target.
  const Extent extent = Reach(m_subject.Get(), m_target, Extent{m_radius, 0.0F, m_standTop});
  const std::vector<Platform::Vector3> points = RimPoints(m_target, extent);
  const float tanVertical = std::tan(glm::radians(std::clamp(camera->fieldOfView, 1.0F, 179.0F)) * 0.5F);
  // Turns a fraction of the view's height into an angle from its centre. With a 60 degree field,
  // 0.25 gives atan(0.577 * -0.5), about -16 degrees, and 1.0 gives +30.
  const float bandBottom = std::atan(tanVertical * (2.0F * std::clamp(m_viewBottom, 0.0F, 1.0F) - 1.0F));
  const float bandTop = std::atan(tanVertical * (2.0F * std::clamp(m_viewTop, 0.0F, 1.0F) - 1.0F));
  const float halfWidth = std::atan(tanVertical * std::max(camera->aspect(), 0.01F));
  // A margin below 1 would let the cylinder spill out of the band.
  const float margin = std::max(m_margin, 1.0F);
  const auto fits = [&](float _distance)
  {
    const Platform::Vector3 angles = Angles(points, m_target - m_direction * _distance, m_direction);
    return (angles.y - angles.x) * margin <= bandTop - bandBottom && angles.z * margin <= halfWidth;
  };
  // The angles shrink as the camera backs away: the nearest distance that fits is found
  // by halving the interval between one too near and one far enough.
  float nearer = 0.0F;
  float farther = std::max(
      FittingDistance(std::hypot(extent.radius, extent.top - extent.bottom), camera->fieldOfView, camera->aspect()),
      1.0F);
  // The first guess knows nothing of the margin or the band, so it may be too near and is doubled
  // until it fits.
  for (int i = 0; i < SEARCH_STEPS && !fits(farther); ++i)
  {
    farther *= 2.0F;
  }
  // In this search farther moves only to distances that fit and nearer only to ones that do not,
  // which is why the position below uses farther.
  for (int i = 0; i < SEARCH_STEPS; ++i)
  {
    const float middle = 0.5F * (nearer + farther);
    (fits(middle) ? farther : nearer) = middle;
  }
  const Platform::Vector3 position = m_target - m_direction * farther;
  const Platform::Vector3 angles = Angles(points, position, m_direction);
  // Tilt the view so that the framed height sits in the middle of the band.
  const float tilt = 0.5F * (angles.x + angles.y) - 0.5F * (bandBottom + bandTop);
  const Platform::Vector3 worldUp(0.0F, 1.0F, 0.0F);
  Platform::Vector3 up = worldUp - m_direction * glm::dot(worldUp, m_direction);
  up = glm::length(up) > 1e-5F ? glm::normalize(up) : Platform::Vector3(0.0F, 0.0F, 1.0F);
  const Platform::Vector3 forward = m_direction * std::cos(tilt) + up * std::sin(tilt);
  transform().SetPosition(position);
  transform().LookAt(position + forward);
}
}  // namespace Morvel
