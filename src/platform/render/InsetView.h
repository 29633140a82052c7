#pragma once
// InsetView: a small 3D view drawn inside the interface (a car turning in a screen's
// rectangle). It looks from an eye at a subject, the objects under one transform whose
// layer is in the mask, and draws them into a rectangle of the frame: over the interface
// drawn before it, under the interface drawn after it, clearing only depth, so the
// screen's own background shows around the subject. Main cameras leave the mask's layer
// out, so the subject is seen only here.
//
// The eye frames the subject by itself: it stands on the line _direction (from the eye
// towards the subject) at the distance where the subject's bounding sphere fits the
// rectangle, so a subject of any size and at any place shows whole.

#include <cstdint>
#include <optional>

#include "platform/runtime/MathTypes.h"

namespace Platform
{
class Transform;
class MeshRenderer;

struct InsetView
{
  // The rectangle in frame pixels, from the lower-left corner.
  int x = 0;
  int y = 0;
  int width = 1;
  int height = 1;
  Vector3 position{0.0F};
  Quaternion rotation{1.0F, 0.0F, 0.0F, 0.0F};
  float fieldOfView = 30.0F;  // vertical, degrees
  float nearPlane = 0.01F;
  float farPlane = 100.0F;
  uint32_t cullingMask = 0xFFFFFFFFU;
  const Transform* subject = nullptr;  // none: every renderer on the mask's layers

  Matrix4 View() const;
  Matrix4 Projection() const;
  float Aspect() const;

  // The world-space bounding sphere (centre, radius) of every mesh under _subject, or
  // none when it has no mesh.
  static std::optional<std::pair<Vector3, float>> SubjectSphere(const Transform& _subject);
  // Places the eye to frame a sphere looking along _direction; _margin > 1 leaves room.
  void Frame(const Vector3& _centre, float _radius, const Vector3& _direction, float _margin = 1.1F);
  // True when _renderer's object lies under the subject (always without a subject).
  bool Shows(const Transform& _object) const;
};

// What draws an inset's subject: the render system, which knows the frame's renderers.
class IInsetCollector
{
 public:
  virtual ~IInsetCollector() = default;
  // Adds the view as RenderFrame::insets[i] and returns i.
  virtual int CollectInset(const InsetView& _view) = 0;
};
}  // namespace Platform
