#pragma once
// Transform: an object's place in the hierarchy and in the world. Every GameObject has
// exactly one, created with it. A parent does not own its children: the scene owns all
// objects; the hierarchy only links them. World values are derived from the local ones
// up the parent chain and kept until a local value of this transform or of an ancestor
// changes, or the hierarchy above it does: every change marks the whole subtree stale,
// and a stale value is recomputed with the same arithmetic on its next read, so cached
// and fresh reads agree to the bit. Watchers (PoseWatcher) hear of every change that makes
// their transform's world values stale.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/PoseWatcher.h"

namespace Platform
{
class Transform final : public Component
{
 public:
  Transform() = default;
  ~Transform() override;
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  Transform(Transform&&) = delete;
  Transform& operator=(Transform&&) = delete;
  bool IsBehaviour() const override { return false; }

  Transform* parent() const { return m_parent; }
  // Keeps the world pose when _worldPositionStays, else keeps the local values.
  void SetParent(Transform* _parent, bool _worldPositionStays = true);
  int childCount() const { return static_cast<int>(m_children.size()); }
  Transform* GetChild(int _index) const;
  const std::vector<Transform*>& children() const { return m_children; }
  Transform* Find(std::string_view _name) const;  // a direct child by name
  Transform& root();
  bool IsChildOf(const Transform& _ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int _index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  const Vector3& localPosition() const { return m_localPosition; }
  void SetLocalPosition(const Vector3& _position)
  {
    m_localPosition = _position;
    Invalidate();
  }
  const Quaternion& localRotation() const { return m_localRotation; }
  void SetLocalRotation(const Quaternion& _rotation)
  {
    m_localRotation = glm::normalize(_rotation);
    Invalidate();
  }
  const Vector3& localScale() const { return m_localScale; }
  void SetLocalScale(const Vector3& _scale)
  {
    m_localScale = _scale;
    Invalidate();
  }
  // Counts the times this transform's world values went stale. A reader that notes it
  // beside what it read knows, while the count is unchanged, that the world position,
  // rotation and scale are still the ones it read.
  uint32_t poseVersion() const { return m_poseVersion; }
  // Links a watcher (moving it from any transform it watched before) or unlinks it.
  void AddWatcher(PoseWatcher& _watcher);
  void RemoveWatcher(PoseWatcher& _watcher);

  Vector3 localEulerAngles() const { return QuaternionToEuler(m_localRotation); }
  void SetLocalEulerAngles(const Vector3& _degrees)
  {
    m_localRotation = EulerToQuaternion(_degrees);
    Invalidate();
  }

  Vector3 position() const;
  void SetPosition(const Vector3& _position);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& _rotation);
  void SetPositionAndRotation(const Vector3& _position, const Quaternion& _rotation);
  Vector3 eulerAngles() const { return QuaternionToEuler(rotation()); }
  void SetEulerAngles(const Vector3& _degrees) { SetRotation(EulerToQuaternion(_degrees)); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Axis::FORWARD; }
  Vector3 up() const { return rotation() * Axis::UP; }
  Vector3 right() const { return rotation() * Axis::RIGHT; }
  void SetForward(const Vector3& _forward) { SetRotation(LookRotation(_forward, Axis::UP)); }

  Matrix4 localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& _point) const;
  Vector3 InverseTransformPoint(const Vector3& _point) const;
  Vector3 TransformDirection(const Vector3& _direction) const { return rotation() * _direction; }
  Vector3 InverseTransformDirection(const Vector3& _direction) const;
  Vector3 TransformVector(const Vector3& _vector) const;
  Vector3 InverseTransformVector(const Vector3& _vector) const;

  void Translate(const Vector3& _translation, bool _relativeToSelf = true);
  void Rotate(const Vector3& _eulerDegrees, bool _relativeToSelf = true);
  void Rotate(const Vector3& _axis, float _degrees, bool _relativeToSelf = true);
  void LookAt(const Vector3& _worldPosition, const Vector3& _worldUp = Axis::UP);

  // Everything a transform holds of its pose: what a frame drawn between two fixed steps
  // saves before it moves transforms to their drawn poses, and puts back after, so that
  // nothing that watches for moves (the physics) can tell the transforms were visited.
  struct Memento
  {
    Transform* target = nullptr;
    Vector3 localPosition{0.0F};
    Quaternion localRotation{1.0F, 0.0F, 0.0F, 0.0F};
    uint8_t stale = 0;
    uint32_t poseVersion = 0;
    Vector3 worldPosition{0.0F};
    Quaternion worldRotation{1.0F, 0.0F, 0.0F, 0.0F};
    Vector3 worldScale{1.0F};
    Matrix4 worldMatrix{1.0F};
  };
  // Appends the mementos of this transform and everything below it, parents first.
  void SaveSubtree(std::vector<Memento>& _out);
  // Puts each saved transform back exactly (its target must still exist).
  static void Restore(const std::vector<Memento>& _saved);

 private:
  friend class GameObject;
  friend class Engine;
  void DetachFromParent();
  // Marks this transform's world values and those of everything below it stale. A stale
  // value's whole subtree is stale too, so the walk stops at a transform already stale.
  void Invalidate();
  void NotifyWatchers() const;
  // Clears the mark that says nothing below an ancestor was read since it went stale.
  void MarkReadBelowAncestors() const;

  // Which cached world values need recomputing. STALE_UNREAD_BELOW stays set from a change
  // until something below this transform caches a value: only a transform wholly stale
  // with nothing read below it may skip its subtree when it changes again.
  enum eStale : uint8_t
  {
    STALE_POSITION = 1,
    STALE_ROTATION = 2,
    STALE_SCALE = 4,
    STALE_MATRIX = 8,
    STALE_UNREAD_BELOW = 16,
    STALE_ALL = 31,
  };

  Transform* m_parent = nullptr;
  std::vector<Transform*> m_children;
  Vector3 m_localPosition{0.0F};
  Quaternion m_localRotation{1.0F, 0.0F, 0.0F, 0.0F};
  Vector3 m_localScale{1.0F};

  // World values as last read; see Invalidate.
  mutable uint8_t m_stale = STALE_ALL;
  uint32_t m_poseVersion = 0;
  PoseWatcher* m_watchers = nullptr;  // a list through PoseWatcher::m_nextWatcher
  mutable Vector3 m_worldPosition{0.0F};
  mutable Quaternion m_worldRotation{1.0F, 0.0F, 0.0F, 0.0F};
  mutable Vector3 m_worldScale{1.0F};
  mutable Matrix4 m_worldMatrix{1.0F};
};
}  // namespace Platform
