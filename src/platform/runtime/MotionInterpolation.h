#pragma once
// MotionInterpolation: draws what moves in fixed steps (rigid bodies, the bodies of cars,
// the race camera) where it would be between the last two steps, by the fraction of a
// step the frame has come since the last one. Physics runs at its own rate and frames at
// the display's; without this a frame that falls between the same two steps as the one
// before shows the same picture again, and motion judders.
//
// Each fixed step records the world pose of every followed transform. Just before the
// frame is drawn each is moved to the pose between its last two records; right after,
// every transform is put back exactly as it was (pose, cached world values and move
// count), so the simulation never sees a drawn pose. A transform that something else
// moved since the last step, or that jumped further than a car can go in a step (a car
// put back on its start line, a ball taken from the pool), is drawn where it is.
//
// Only engines that draw for a player add it (the window); a headless run has none and
// is untouched by it.

#include <vector>

#include "platform/runtime/EngineSystem.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"

namespace Platform
{
class Engine;

class MotionInterpolation final : public EngineSystem
{
 public:
  // A move longer than this within one step is a jump, never drawn as motion.
  static constexpr float JUMP_METRES = 8.0F;

  explicit MotionInterpolation(Engine& _engine) : m_engine(_engine) {}

  // The engine's interpolation, added when missing.
  static MotionInterpolation& Of(Engine& _engine);
  // The current engine's interpolation, or none (headless).
  static MotionInterpolation* Current();

  // Follows _transform from the next fixed step on (once, however often asked).
  void Follow(Transform& _transform);
  void Unfollow(const Transform& _transform);
  size_t FollowedCount() const { return m_entries.size(); }

  void OnFixedStepDone() override;
  void OnBeforeRender() override;
  void OnAfterRender() override;

 private:
  struct Entry
  {
    Ref<Transform> target;
    Vector3 previousPosition{0.0F};
    Quaternion previousRotation{1.0F, 0.0F, 0.0F, 0.0F};
    Vector3 position{0.0F};
    Quaternion rotation{1.0F, 0.0F, 0.0F, 0.0F};
    bool recorded = false;  // at least one step seen
    int depth = 0;          // in its hierarchy, for parents to be moved before children
  };

  void SaveForDrawing();

  Engine& m_engine;
  std::vector<Entry> m_entries;
  std::vector<Transform::Memento> m_saved;  // this frame's, put back after drawing
};
}  // namespace Platform
