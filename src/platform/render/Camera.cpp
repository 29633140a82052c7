/*
 * Converts points between world, viewport and screen space and builds the view and projection
 * matrices for a perspective camera. World points pass through both matrices to viewport
 * fractions, then through the rectangle to pixels; the way back uses the field of view directly
 * instead of inverting the matrices. Sizes are read from Screen on each call, so results follow a
 * resized screen. Enabled cameras join the render registry.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/RenderRegistry.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/ObjectsOfType.h"
#include "platform/runtime/Screen.h"

namespace Platform
{
void Camera::OnEnable() { RenderRegistry::Join(*this); }

void Camera::OnDisable() { RenderRegistry::Leave(*this); }

Camera* Camera::main()
{
  Engine* engine = Engine::TryCurrent();
  if (engine == nullptr)
  {
    return nullptr;
  }
  // Asked every frame by whatever follows the camera: the cameras are listed again only
  // when the scenes change, and the list is kept, so the question allocates nothing.
  thread_local ObjectsOfType<Camera> cameras;
  for (Camera* camera : cameras.Find(*engine))
  {
    // Tested on every call, since a camera can be disabled or retagged without the scenes
    // changing.
    if (camera->IsActiveAndEnabled() && camera->CompareTag(MAIN_CAMERA_TAG))
    {
      return camera;
    }
  }
  return nullptr;
}

bool Camera::DrawsLayer(int _layer) const
{
  // The range test comes first because shifting by a negative count or by 32 is undefined. Layer 3
  // tests bit value 8.
  return _layer >= 0 && _layer < 32 && (cullingMask & (1U << static_cast<uint32_t>(_layer))) != 0;
}

// At least one pixel, so aspect() and ScreenToViewportPoint never divide by zero.
float Camera::pixelWidth() const { return std::max(rect.width * static_cast<float>(Screen::width()), 1.0F); }
float Camera::pixelHeight() const { return std::max(rect.height * static_cast<float>(Screen::viewHeight()), 1.0F); }
float Camera::aspect() const { return pixelWidth() / pixelHeight(); }
float Camera::ViewBottom() const
{
  // With 100 reserved rows, a view height of 900 and rect.y of 0.5, the result is 550.
  return static_cast<float>(Screen::reservedBottom()) + rect.y * static_cast<float>(Screen::viewHeight());
}

Matrix4 Camera::worldToCameraMatrix() const
{
  // The camera's pose without scale, inverted.
  const Matrix4 pose = glm::translate(Matrix4(1.0F), transform().position()) * glm::mat4_cast(transform().rotation());
  // Leaving out the object's scale keeps camera-space z in metres.
  return glm::inverse(pose);
}

Matrix4 Camera::projectionMatrix() const
{
  // Keeps the near plane above 0 and the far plane beyond it, as the perspective division needs.
  const float nearPlane = std::max(nearClipPlane, 1e-4F);
  const float farPlane = std::max(farClipPlane, nearPlane * 1.001F);
  const float fov = glm::radians(std::clamp(fieldOfView, 1e-3F, 179.0F));
  // GL looks down -z: mirror z so the left-handed forward becomes GL's forward.
  const Matrix4 mirror = glm::scale(Matrix4(1.0F), Vector3(1.0F, 1.0F, -1.0F));
  // The mirror is applied to the point first, which makes clip w equal to the forward distance.
  return glm::perspectiveRH_NO(fov, aspect(), nearPlane, farPlane) * mirror;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& _world) const
{
  const Vector4 eye = worldToCameraMatrix() * Vector4(_world, 1.0F);
  const Vector4 clip = projectionMatrix() * eye;
  // A point level with the camera has no projection; the centre is returned instead of dividing by
  // almost zero. Points behind keep a negative z, which callers must check.
  if (std::abs(clip.w) < 1e-12F)
  {
    return {0.5F, 0.5F, eye.z};
  }
  const Vector3 ndc = Vector3(clip) / clip.w;
  return {(ndc.x + 1.0F) * 0.5F, (ndc.y + 1.0F) * 0.5F, eye.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& _viewport) const
{
  return {rect.x * static_cast<float>(Screen::width()) + _viewport.x * pixelWidth(),
          ViewBottom() + _viewport.y * pixelHeight(), _viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& _screen) const
{
  return {(_screen.x - rect.x * static_cast<float>(Screen::width())) / pixelWidth(),
          (_screen.y - ViewBottom()) / pixelHeight(), _screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& _world) const
{
  return ViewportToScreenPoint(WorldToViewportPoint(_world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& _viewport) const
{
  // Half the view's height at one metre. At 60 degrees it is about 0.577, so viewport y = 1 at z =
  // 10 lies about 5.77 metres above the axis.
  const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5F);
  const Vector3 eye{(_viewport.x * 2.0F - 1.0F) * halfHeight * aspect() * _viewport.z,
                    (_viewport.y * 2.0F - 1.0F) * halfHeight * _viewport.z, _viewport.z};
  return transform().position() + transform().rotation() * eye;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& _screen) const
{
  return ViewportToWorldPoint(ScreenToViewportPoint(_screen));
}

Ray Camera::ViewportPointToRay(const Vector3& _viewport) const
{
  const float nearPlane = std::max(nearClipPlane, 1e-4F);
  const Vector3 onNear = ViewportToWorldPoint({_viewport.x, _viewport.y, nearPlane});
  // Any second depth on the same viewport point gives the direction; one metre further keeps the
  // difference well away from zero length.
  const Vector3 further = ViewportToWorldPoint({_viewport.x, _viewport.y, nearPlane + 1.0F});
  return {onNear, glm::normalize(further - onNear)};
}

Ray Camera::ScreenPointToRay(const Vector3& _screen) const
{
  return ViewportPointToRay(ScreenToViewportPoint(_screen));
}
}  // namespace Platform
