#pragma once
// RectTransform: the layout of a screen-interface element inside its parent's rectangle.
// It sits beside the object's Transform and owns the element's x/y placement: the
// anchors pick a point (or a stretch) of the parent's rectangle, the pivot is the point
// of this rectangle that the anchored position places relative to that reference, and
// the size follows from the stretch plus sizeDelta. The Transform's local x/y position is
// derived from these on every sync, so UI objects are moved through this component; the
// Transform still supplies the local scale, the rotation and the hierarchy.
//
// Units are canvas units: the canvas at the root maps them to screen pixels through its
// scale factor, so the world space of a screen-space canvas is the screen in pixels
// (origin at the lower-left corner, y up).

#include <array>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/ui/Rect.h"

namespace Platform
{
class RectTransform final : public Component
{
 public:
  RectTransform() = default;

  // A new object with a RectTransform under _parent (none: a root object).
  static RectTransform* Create(std::string _name, RectTransform* _parent = nullptr);

  const Vector2& anchorMin() const { return m_anchorMin; }
  void SetAnchorMin(const Vector2& _anchor) { m_anchorMin = _anchor; }
  const Vector2& anchorMax() const { return m_anchorMax; }
  void SetAnchorMax(const Vector2& _anchor) { m_anchorMax = _anchor; }
  void SetAnchors(const Vector2& _min, const Vector2& _max);
  const Vector2& pivot() const { return m_pivot; }
  void SetPivot(const Vector2& _pivot) { m_pivot = _pivot; }
  const Vector2& anchoredPosition() const { return m_anchoredPosition; }
  void SetAnchoredPosition(const Vector2& _position) { m_anchoredPosition = _position; }
  const Vector2& sizeDelta() const { return m_sizeDelta; }
  void SetSizeDelta(const Vector2& _delta) { m_sizeDelta = _delta; }

  // The rectangle's size in its own units; SetSize keeps the anchors and changes sizeDelta.
  Vector2 size() const;
  void SetSize(const Vector2& _size);
  // The rectangle in its own local space: the pivot is the origin.
  Rect rect() const;

  // The RectTransform of the parent object, or none.
  RectTransform* parentRect() const;
  // Re-parents the object; with _worldPositionStays it keeps its place on the screen
  // (the anchored position is recomputed against the new parent).
  void SetParent(RectTransform* _parent, bool _worldPositionStays = true);
  // Sets the local x/y position (relative to the parent's pivot) through the anchored position.
  void SetLocalPosition(const Vector2& _position);

  // Writes the derived local position of this element and of every ancestor (outermost
  // first) into their Transforms. Reads of world values below do this themselves.
  void SyncChain() const;
  // Writes only this element's derived local position; the parent must be in sync.
  void SyncLocal() const;

  Vector3 WorldPosition() const;
  // Lower-left, upper-left, upper-right, lower-right, in world space (pixels for screen canvases).
  std::array<Vector3, 4> GetWorldCorners() const;

  // The point of the parent's local space that anchoredPosition is measured from.
  static Vector2 AnchorReference(const Rect& _parentRect, const Vector2& _anchorMin, const Vector2& _anchorMax,
                                 const Vector2& _pivot);

 private:
  Vector2 m_anchorMin{0.5F};
  Vector2 m_anchorMax{0.5F};
  Vector2 m_pivot{0.5F};
  Vector2 m_anchoredPosition{0.0F};
  Vector2 m_sizeDelta{100.0F};
};
}  // namespace Platform
