#pragma once
// PoseWatcher: something that keeps its own copy of a Transform's world pose (the physics
// world does, in Bullet) and would rather hear when that copy may be out of date than
// look at every transform it copied on every query. A transform tells its watchers when
// its world values go stale (it moved, turned or scaled, a transform above it did, or it
// was re-parented), when its object changes layer, and when a saved pose is put back.
//
// The watcher is told only that something may have changed; it compares what it kept
// (Transform::poseVersion) to decide what did. A watcher is linked into one transform's
// list at a time and must unlink itself (Transform::RemoveWatcher) before it goes; a
// transform that goes first unlinks its watchers.

namespace Platform
{
class Transform;

class PoseWatcher
{
 public:
  PoseWatcher(const PoseWatcher&) = delete;
  PoseWatcher& operator=(const PoseWatcher&) = delete;
  PoseWatcher(PoseWatcher&&) = delete;
  PoseWatcher& operator=(PoseWatcher&&) = delete;

  // The transform this watches, or none.
  Transform* watched() const { return m_watched; }

  // Called from inside the transform's change: it must not change transforms itself.
  virtual void OnPoseChanged() = 0;

 protected:
  PoseWatcher() = default;
  ~PoseWatcher() = default;

 private:
  friend class Transform;
  Transform* m_watched = nullptr;
  PoseWatcher* m_nextWatcher = nullptr;
};
}  // namespace Platform
