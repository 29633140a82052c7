/*
 * Links objects into a parent and child tree and turns local poses into world ones. A write
 * changes local values and goes through Invalidate, which sets the stale bits down the subtree,
 * raises the pose count and calls the watchers. The world getters then recompute on demand and
 * clear their own bit. World setters convert their argument through the parent's pose at that
 * moment, so a parent must be placed before its child. SaveSubtree and Restore go round this path
 * and copy the fields directly.
 */
#include "platform/runtime/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/runtime/Console.h"
#include "platform/runtime/GameObject.h"

namespace Platform
{
Transform::~Transform()
{
  // RemoveWatcher moves the head on each time, so the loop ends, and it clears the watcher's back
  // pointer, so a watcher that outlives this transform holds no dangling one.
  while (m_watchers != nullptr)
  {
    RemoveWatcher(*m_watchers);
  }
}

void Transform::AddWatcher(PoseWatcher& _watcher)
{
  if (_watcher.m_watched == this)
  {
    return;
  }
  // A watcher has a single next link and so can sit in one list only; it must leave the old list
  // before that link is overwritten.
  if (_watcher.m_watched != nullptr)
  {
    _watcher.m_watched->RemoveWatcher(_watcher);
  }
  _watcher.m_watched = this;
  _watcher.m_nextWatcher = m_watchers;
  m_watchers = &_watcher;
}

void Transform::RemoveWatcher(PoseWatcher& _watcher)
{
  if (_watcher.m_watched != this)
  {
    return;
  }
  // Walks the links rather than the watchers, so unlinking the head and unlinking one further down
  // are the same assignment.
  for (PoseWatcher** link = &m_watchers; *link != nullptr; link = &(*link)->m_nextWatcher)
  {
    if (*link == &_watcher)
    {
      *link = _watcher.m_nextWatcher;
      break;
    }
  }
  _watcher.m_watched = nullptr;
  _watcher.m_nextWatcher = nullptr;
}

void Transform::NotifyWatchers() const
{
  // The next link is read after the callback, so OnPoseChanged must leave this list as it is.
  for (PoseWatcher* watcher = m_watchers; watcher != nullptr; watcher = watcher->m_nextWatcher)
  {
    watcher->OnPoseChanged();
  }
}

Transform* Transform::GetChild(int _index) const
{
  if (_index < 0 || _index >= childCount())
  {
    Console::Error("Transform child out of bounds");
    return nullptr;
  }
  return m_children[static_cast<size_t>(_index)];
}

Transform* Transform::Find(std::string_view _name) const
{
  // With duplicate names the child earliest in sibling order wins.
  for (Transform* child : m_children)
  {
    if (child->GetName() == _name)
    {
      return child;
    }
  }
  return nullptr;
}

Transform& Transform::root()
{
  Transform* current = this;
  while (current->m_parent != nullptr)
  {
    current = current->m_parent;
  }
  return *current;
}

bool Transform::IsChildOf(const Transform& _ancestor) const
{
  // The walk starts at this transform, so it counts as its own child. SetParent relies on that to
  // refuse parenting a transform to itself.
  for (const Transform* current = this; current != nullptr; current = current->m_parent)
  {
    if (current == &_ancestor)
    {
      return true;
    }
  }
  return false;
}

void Transform::SetParent(Transform* _parent, bool _worldPositionStays)
{
  if (_parent == m_parent)
  {
    return;
  }
  if (_parent != nullptr && _parent->IsChildOf(*this))
  {
    Console::Error("Cannot parent '" + GetName() + "' under its own descendant '" + _parent->GetName() + "'");
    return;
  }
  // The world pose has to be read while the old parent is still linked; after the detach it would
  // be derived from a different chain.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();

  DetachFromParent();
  m_parent = _parent;
  if (_parent != nullptr)
  {
    _parent->m_children.push_back(this);
  }
  if (_worldPositionStays)
  {
    SetPositionAndRotation(worldPosition, worldRotation);
    const Vector3 parentScale = _parent != nullptr ? _parent->lossyScale() : Vector3(1.0F);
    // Undoes the new parent's scale per axis: a world scale of 6 under a parent scale of 2 gives a
    // local scale of 3. On an axis where the parent's scale is almost zero, the world scale is
    // kept as the local one.
    const auto safeDivide = [](float _a, float _b) { return std::abs(_b) < 1e-9F ? _a : _a / _b; };
    m_localScale = {safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                    safeDivide(worldScale.z, parentScale.z)};
  }
  // Needed when there was no old parent and the local values are kept: neither the detach nor the
  // world setters have then marked anything stale.
  Invalidate();
  gameObject().OnParentChanged();
}

void Transform::DetachFromParent()
{
  if (m_parent != nullptr)
  {
    // Local values stay as they are, so the world pose jumps to whatever they mean without a
    // parent. OnParentChanged is left to the caller.
    std::erase(m_parent->m_children, this);
    m_parent = nullptr;
    Invalidate();
  }
}

void Transform::Invalidate()
{
  if (m_stale == STALE_ALL)
  {
    return;
  }
  // Once a transform is wholly stale and nothing below it was read since, its subtree is
  // stale too and nobody has seen its count: neither need moving again until someone reads.
  m_stale = STALE_ALL;
  // The count rises once per stale period, not once per write: three writes in a row with no read
  // between them add 1.
  ++m_poseVersion;
  NotifyWatchers();
  for (Transform* child : m_children)
  {
    child->Invalidate();
  }
}

int Transform::GetSiblingIndex() const
{
  if (m_parent == nullptr)
  {
    return gameObject().RootSiblingIndex();
  }
  const auto it = std::find(m_parent->m_children.begin(), m_parent->m_children.end(), this);
  return static_cast<int>(it - m_parent->m_children.begin());
}

void Transform::SetSiblingIndex(int _index)
{
  if (m_parent == nullptr)
  {
    gameObject().SetRootSiblingIndex(_index);
    return;
  }
  auto& siblings = m_parent->m_children;
  // Taken out first, so the index refers to the list without this transform: moving A to 1 in A,
  // B, C gives B, A, C. Out-of-range indices are clamped to the ends. Order does not affect the
  // pose, so nothing is invalidated.
  std::erase(siblings, this);
  const auto clamped = static_cast<size_t>(std::clamp(_index, 0, static_cast<int>(siblings.size())));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(clamped), this);
}

// For a child, the huge index is clamped to the end of the sibling list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Vector3 Transform::position() const
{
  if ((m_stale & STALE_POSITION) != 0)
  {
    m_worldPosition = m_parent != nullptr ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
    // Clearing one bit turns 31 into 30, so the next Invalidate no longer takes its early exit.
    m_stale &= static_cast<uint8_t>(~STALE_POSITION);
    // The parents' arithmetic was redone without caching anything of theirs, so they are
    // told that something below them now holds a value their next change must reach.
    MarkReadBelowAncestors();
  }
  return m_worldPosition;
}

void Transform::MarkReadBelowAncestors() const
{
  // Stops at the first ancestor whose mark is already clear, because the read that cleared it
  // cleared those above it too.
  for (Transform* ancestor = m_parent; ancestor != nullptr && (ancestor->m_stale & STALE_UNREAD_BELOW) != 0;
       ancestor = ancestor->m_parent)
  {
    ancestor->m_stale &= static_cast<uint8_t>(~STALE_UNREAD_BELOW);
  }
}

void Transform::SetPosition(const Vector3& _position)
{
  m_localPosition = m_parent != nullptr ? m_parent->InverseTransformPoint(_position) : _position;
  Invalidate();
}

Quaternion Transform::rotation() const
{
  if ((m_stale & STALE_ROTATION) != 0)
  {
    // The parent's own getter caches its rotation and clears its bit, so the ancestors stop being
    // wholly stale by themselves and MarkReadBelowAncestors is not needed.
    m_worldRotation = m_parent != nullptr ? glm::normalize(m_parent->rotation() * m_localRotation) : m_localRotation;
    m_stale &= static_cast<uint8_t>(~STALE_ROTATION);
  }
  return m_worldRotation;
}

void Transform::SetRotation(const Quaternion& _rotation)
{
  const Quaternion normalized = glm::normalize(_rotation);
  // World rotation is parent times local, so the local one is the parent's inverse times the
  // wanted rotation.
  m_localRotation = m_parent != nullptr ? glm::normalize(glm::inverse(m_parent->rotation()) * normalized) : normalized;
  Invalidate();
}

void Transform::SetPositionAndRotation(const Vector3& _position, const Quaternion& _rotation)
{
  SetPosition(_position);
  SetRotation(_rotation);
}

Vector3 Transform::lossyScale() const
{
  if ((m_stale & STALE_SCALE) != 0)
  {
    // A product per axis that ignores rotation, so under a rotated parent with uneven scale it can
    // differ from what the matrix does.
    m_worldScale = m_parent != nullptr ? m_parent->lossyScale() * m_localScale : m_localScale;
    m_stale &= static_cast<uint8_t>(~STALE_SCALE);
  }
  return m_worldScale;
}

Matrix4 Transform::localToWorldMatrix() const
{
  if ((m_stale & STALE_MATRIX) != 0)
  {
    const Matrix4 local = glm::translate(Matrix4(1.0F), m_localPosition) * glm::mat4_cast(m_localRotation) *
                          glm::scale(Matrix4(1.0F), m_localScale);
    m_worldMatrix = m_parent != nullptr ? m_parent->localToWorldMatrix() * local : local;
    m_stale &= static_cast<uint8_t>(~STALE_MATRIX);
  }
  return m_worldMatrix;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::TransformPoint(const Vector3& _point) const
{
  // Scale, then rotation, then offset, repeated up the chain. With scale 2, no rotation and
  // position 3, the coordinate 1 becomes 5.
  const Vector3 local = m_localRotation * (m_localScale * _point) + m_localPosition;
  return m_parent != nullptr ? m_parent->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& _point) const
{
  // Undoes the steps of TransformPoint in reverse, outermost parent first: 5 less 3 is 2, divided
  // by 2 gives 1. An axis with almost no scale yields 0 instead of a division by zero.
  const Vector3 inParent = m_parent != nullptr ? m_parent->InverseTransformPoint(_point) : _point;
  const Vector3 unrotated = glm::inverse(m_localRotation) * (inParent - m_localPosition);
  const auto safeDivide = [](float _a, float _b) { return std::abs(_b) < 1e-9F ? 0.0F : _a / _b; };
  return {safeDivide(unrotated.x, m_localScale.x), safeDivide(unrotated.y, m_localScale.y),
          safeDivide(unrotated.z, m_localScale.z)};
}

Vector3 Transform::InverseTransformDirection(const Vector3& _direction) const
{
  return glm::inverse(rotation()) * _direction;
}

Vector3 Transform::TransformVector(const Vector3& _vector) const
{
  // Subtracting the transformed origin cancels every offset in the chain and leaves rotation and
  // scale.
  return TransformPoint(_vector) - TransformPoint(Vector3(0.0F));
}

Vector3 Transform::InverseTransformVector(const Vector3& _vector) const
{
  return InverseTransformPoint(_vector) - InverseTransformPoint(Vector3(0.0F));
}

void Transform::Translate(const Vector3& _translation, bool _relativeToSelf)
{
  SetPosition(position() + (_relativeToSelf ? TransformDirection(_translation) : _translation));
}

void Transform::Rotate(const Vector3& _eulerDegrees, bool _relativeToSelf)
{
  const Quaternion delta = EulerToQuaternion(_eulerDegrees);
  if (_relativeToSelf)
  {
    // Multiplying on the right turns about the object's own axes; the other branch multiplies on
    // the left and turns about the world's. Normalizing stops rounding errors from building up
    // over many calls.
    m_localRotation = glm::normalize(m_localRotation * delta);
    Invalidate();
  }
  else
  {
    SetRotation(delta * rotation());
  }
}

void Transform::Rotate(const Vector3& _axis, float _degrees, bool _relativeToSelf)
{
  const Quaternion delta = AngleAxis(_degrees, _axis);
  if (_relativeToSelf)
  {
    m_localRotation = glm::normalize(m_localRotation * delta);
    Invalidate();
  }
  else
  {
    SetRotation(delta * rotation());
  }
}

void Transform::LookAt(const Vector3& _worldPosition, const Vector3& _worldUp)
{
  const Vector3 direction = _worldPosition - position();
  // A target at the transform's own position gives no direction, so the rotation is left alone.
  if (glm::length(direction) > 1e-6F)
  {
    SetRotation(LookRotation(direction, _worldUp));
  }
}
void Transform::SaveSubtree(std::vector<Memento>& _out)
{
  _out.push_back({this, m_localPosition, m_localRotation, m_stale, m_poseVersion, m_worldPosition, m_worldRotation,
                  m_worldScale, m_worldMatrix});
  for (Transform* child : m_children)
  {
    child->SaveSubtree(_out);
  }
}

void Transform::Restore(const std::vector<Memento>& _saved)
{
  for (const Memento& saved : _saved)
  {
    Transform& target = *saved.target;
    target.m_localPosition = saved.localPosition;
    target.m_localRotation = saved.localRotation;
    // The stale bits and the count go back together with the cached values they describe. Calling
    // Invalidate here would raise the count and show the visit to readers that compare it.
    target.m_stale = saved.stale;
    target.m_poseVersion = saved.poseVersion;
    target.m_worldPosition = saved.worldPosition;
    target.m_worldRotation = saved.worldRotation;
    target.m_worldScale = saved.worldScale;
    target.m_worldMatrix = saved.worldMatrix;
    // Watchers compare the pose count they kept with the one put back.
    target.NotifyWatchers();
  }
}
}  // namespace Platform
