/*
 * Computes the camera of an inset and the sphere it has to frame. SubjectSphere walks a transform
 * tree and merges the mesh bounds into one world box, whose enclosing sphere can be handed to
 * Frame. Frame then writes the pose and clip planes that View and Projection read. It depends on
 * fieldOfView, width and height, so set those first and call it again when they change.
 */
#include "platform/render/InsetView.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace Platform
{
namespace
{
// A node without an active renderer or a mesh adds nothing, but its children are still visited.
void Grow(const Transform& _node, Vector3& _min, Vector3& _max, bool& _any)
{
  const auto* renderer = _node.gameObject().GetComponent<MeshRenderer>();
  if (renderer != nullptr && renderer->IsActiveAndEnabled() && renderer->mesh())
  {
    const Bounds& local = renderer->mesh()->bounds();
    const Matrix4 world = _node.localToWorldMatrix();
    for (int corner = 0; corner < 8; ++corner)
    {
      // Each bit of corner picks min or max on one axis; all eight corners are needed because a
      // rotated box can reach its extremes at any of them.
      const Vector3 point((corner & 1) != 0 ? local.max.x : local.min.x, (corner & 2) != 0 ? local.max.y : local.min.y,
                          (corner & 4) != 0 ? local.max.z : local.min.z);
      const Vector3 placed = Vector3(world * Vector4(point, 1.0F));
      // The first point replaces the starting zeros, otherwise the world origin would always be
      // inside the box.
      _min = _any ? glm::min(_min, placed) : placed;
      _max = _any ? glm::max(_max, placed) : placed;
      _any = true;
    }
  }
  for (const Transform* child : _node.children())
  {
    Grow(*child, _min, _max, _any);
  }
}
}  // namespace

Matrix4 InsetView::View() const
{
  const Matrix4 pose = glm::translate(Matrix4(1.0F), position) * glm::mat4_cast(rotation);
  return glm::inverse(pose);
}

float InsetView::Aspect() const
{
  return static_cast<float>(std::max(width, 1)) / static_cast<float>(std::max(height, 1));
}

Matrix4 InsetView::Projection() const
{
  const float nearClip = std::max(nearPlane, 1e-5F);
  // Keeps far beyond near, since equal planes would divide by zero in the projection.
  const float farClip = std::max(farPlane, nearClip * 1.001F);
  const float fov = glm::radians(std::clamp(fieldOfView, 1e-3F, 179.0F));
  // The same left-handed camera space as Camera: mirror z into GL's forward.
  const Matrix4 mirror = glm::scale(Matrix4(1.0F), Vector3(1.0F, 1.0F, -1.0F));
  return glm::perspectiveRH_NO(fov, Aspect(), nearClip, farClip) * mirror;
}

std::optional<std::pair<Vector3, float>> InsetView::SubjectSphere(const Transform& _subject)
{
  Vector3 low(0.0F);
  Vector3 high(0.0F);
  bool any = false;
  Grow(_subject, low, high, any);
  if (!any)
  {
    return std::nullopt;
  }
  // Half the box diagonal encloses every corner: a 2 x 2 x 2 box gives about 1.73. The floor keeps
  // a single-point subject from getting radius 0.
  return std::make_pair((low + high) * 0.5F, std::max(glm::length(high - low) * 0.5F, 1e-4F));
}

void InsetView::Frame(const Vector3& _centre, float _radius, const Vector3& _direction, float _margin)
{
  const Vector3 forward = glm::length(_direction) > 1e-6F ? glm::normalize(_direction) : Vector3(0.0F, 0.0F, 1.0F);
  const float halfVertical = glm::radians(std::clamp(fieldOfView, 1.0F, 179.0F)) * 0.5F;
  // Aspect scales the tangent, not the angle; in a portrait rectangle the horizontal half angle is
  // the smaller one and decides the distance.
  const float halfHorizontal = std::atan(std::tan(halfVertical) * Aspect());
  const float radius = _radius * std::max(_margin, 1.0F);
  // Sine, not tangent, because the edge rays touch the sphere's side. Radius 1, margin 1.1, 30
  // degrees and a square rectangle give 1.1 / sin(15) = 4.25, with planes at about 2.6 and 5.9.
  const float distance = radius / std::sin(std::min(halfVertical, halfHorizontal));
  position = _centre - forward * distance;
  rotation = LookRotation(forward);
  // At wide angles the eye can stand nearer than 1.5 radii, so the second term keeps the near
  // plane positive.
  nearPlane = std::max(distance - radius * 1.5F, distance * 0.01F);
  farPlane = distance + radius * 1.5F;
}

bool InsetView::Shows(const Transform& _object) const
{
  for (const Transform* node = &_object; node != nullptr; node = node->parent())
  {
    if (node == subject)
    {
      return true;
    }
  }
  return subject == nullptr;
}
}  // namespace Platform
