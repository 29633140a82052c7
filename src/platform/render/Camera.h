#pragma once
// Camera: a perspective view of the world from its object's transform, looking along
// the transform's forward (+Z). It draws the objects whose layer is in its culling mask,
// onto its viewport rectangle (fractions of the screen). Cameras draw in order of depth.
//
// Coordinates: screen points are pixels from the bottom-left corner of the screen;
// viewport points are fractions (0..1) of the camera's rectangle; the z of either is the
// distance in metres in front of the camera.

#include "platform/render/Ray.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"

namespace Platform
{
// The part of the screen a camera draws to, as fractions of the screen (x, y from the
// bottom-left). Named apart from the interface's Rect, which has another layout.
struct ViewportRect
{
  float x = 0.0F;
  float y = 0.0F;
  float width = 1.0F;
  float height = 1.0F;
};

class Camera final : public Component
{
 public:
  enum class eClearFlags
  {
    Skybox,      // the scene's sky material, or the background colour without one
    SolidColor,  // the background colour
    Depth,       // keep the colour of cameras drawn before
    Nothing
  };

  static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";
  static constexpr uint32_t EVERYTHING = 0xFFFFFFFFU;

  // Join and leave the render system's registry.
  void OnEnable() override;
  void OnDisable() override;

  // The first enabled camera tagged "MainCamera", or none.
  static Camera* main();

  float fieldOfView = 60.0F;  // vertical, degrees
  float nearClipPlane = 0.3F;
  float farClipPlane = 1000.0F;
  uint32_t cullingMask = EVERYTHING;
  eClearFlags clearFlags = eClearFlags::Skybox;
  Vector4 backgroundColor{0.19F, 0.30F, 0.47F, 1.0F};
  float depth = 0.0F;
  ViewportRect rect;
  // Moves the drawn picture along the camera's own axes (a shake) without moving the
  // camera: its transform, rays and screen conversions do not see it.
  Vector3 drawOffset{0.0F};

  bool DrawsLayer(int _layer) const;
  // The camera's size on the current screen, in pixels.
  float pixelWidth() const;
  float pixelHeight() const;
  float aspect() const;
  // The screen row (pixels from the bottom) where the camera's rectangle starts: above
  // the reserved strip of the screen, when one is reserved.
  float ViewBottom() const;

  // Left-handed camera space (x right, y up, z forward) from world space.
  Matrix4 worldToCameraMatrix() const;
  // OpenGL clip space from the left-handed camera space.
  Matrix4 projectionMatrix() const;
  Matrix4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

  Vector3 WorldToViewportPoint(const Vector3& _world) const;
  Vector3 WorldToScreenPoint(const Vector3& _world) const;
  Vector3 ViewportToWorldPoint(const Vector3& _viewport) const;
  Vector3 ScreenToWorldPoint(const Vector3& _screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& _screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& _viewport) const;
  // From the near plane through the point, with a unit direction.
  Ray ViewportPointToRay(const Vector3& _viewport) const;
  Ray ScreenPointToRay(const Vector3& _screen) const;
};
}  // namespace Platform
