/*
 * Computes interface rectangles from anchors, pivot, size delta and anchored position, and writes
 * the resulting local position into the object's Transform. Sizes are derived from the parent on
 * each call, not cached. Transform positions can therefore be stale until SyncChain has run from
 * the outermost rectangle down, which the world-space queries and SetParent do first.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace Platform
{
RectTransform* RectTransform::Create(std::string _name, RectTransform* _parent)
{
  GameObject* object = GameObject::Create(std::move(_name), _parent != nullptr ? &_parent->transform() : nullptr);
  return object->AddComponent<RectTransform>();
}

void RectTransform::SetAnchors(const Vector2& _min, const Vector2& _max)
{
  m_anchorMin = _min;
  m_anchorMax = _max;
}

RectTransform* RectTransform::parentRect() const
{
  const Transform* parent = transform().parent();
  return parent != nullptr ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::size() const
{
  const RectTransform* parent = parentRect();
  const Vector2 parentSize = parent != nullptr ? parent->size() : Vector2{0.0F};
  // Stretch plus delta: anchors 0 to 1 under a parent 800 wide with a delta of -20 give 780; equal
  // anchors leave the delta as the size.
  return (m_anchorMax - m_anchorMin) * parentSize + m_sizeDelta;
}

void RectTransform::SetSize(const Vector2& _size)
{
  const RectTransform* parent = parentRect();
  const Vector2 parentSize = parent != nullptr ? parent->size() : Vector2{0.0F};
  m_sizeDelta = _size - (m_anchorMax - m_anchorMin) * parentSize;
}

Rect RectTransform::rect() const
{
  const Vector2 extent = size();
  // The pivot is the local origin: a width of 100 with pivot 0.25 spans -25 to 75.
  return Rect{-m_pivot * extent, extent};
}

Vector2 RectTransform::AnchorReference(const Rect& _parentRect, const Vector2& _anchorMin, const Vector2& _anchorMax,
                                       const Vector2& _pivot)
{
  const Vector2 lower = _parentRect.min + _anchorMin * _parentRect.size;
  const Vector2 upper = _parentRect.min + _anchorMax * _parentRect.size;
  // For a parent from -400 to 400, anchors 0.25 and 0.75 give -200 and 200, and a pivot of 0.5
  // picks 0.
  return lower + (upper - lower) * _pivot;
}

void RectTransform::SyncLocal() const
{
  const RectTransform* parent = parentRect();
  const Rect parentRect = parent != nullptr ? parent->rect() : Rect{};
  const Vector2 local = AnchorReference(parentRect, m_anchorMin, m_anchorMax, m_pivot) + m_anchoredPosition;
  Transform& own = transform();
  own.SetLocalPosition(Vector3{local.x, local.y, own.localPosition().z});
}

void RectTransform::SyncChain() const
{
  // Outermost first; an interface is a few levels deep, so the recursion stays shallow.
  if (const RectTransform* parent = parentRect())
  {
    parent->SyncChain();
  }
  SyncLocal();
}

void RectTransform::SetParent(RectTransform* _parent, bool _worldPositionStays)
{
  // Both chains must be current before the Transform is moved, or keeping the world position would
  // start from stale values.
  SyncChain();
  if (_parent != nullptr)
  {
    _parent->SyncChain();
  }
  transform().SetParent(_parent != nullptr ? &_parent->transform() : nullptr, _worldPositionStays);
  const Vector3 local = transform().localPosition();
  // The anchored position is recomputed against the new parent; otherwise the next sync would
  // overwrite the local position with one built from the old offset.
  SetLocalPosition(Vector2{local.x, local.y});
}

void RectTransform::SetLocalPosition(const Vector2& _position)
{
  const RectTransform* parent = parentRect();
  const Rect parentRect = parent != nullptr ? parent->rect() : Rect{};
  m_anchoredPosition = _position - AnchorReference(parentRect, m_anchorMin, m_anchorMax, m_pivot);
  SyncLocal();
}

Vector3 RectTransform::WorldPosition() const
{
  SyncChain();
  return transform().position();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
  SyncChain();
  const Rect local = rect();
  const Vector2 lo = local.min;
  const Vector2 hi = local.max();
  const Transform& own = transform();
  return {own.TransformPoint(Vector3{lo.x, lo.y, 0.0F}), own.TransformPoint(Vector3{lo.x, hi.y, 0.0F}),
          own.TransformPoint(Vector3{hi.x, hi.y, 0.0F}), own.TransformPoint(Vector3{hi.x, lo.y, 0.0F})};
}
}  // namespace Platform
