/*
 * Smooths drawn motion between fixed steps. OnFixedStepDone records the last two poses of each
 * followed transform; OnBeforeRender saves the real poses and moves the transforms to a blend of
 * the two; OnAfterRender puts the real ones back. The moved poses must exist only between those
 * last two calls, or the simulation would go on from a blended pose.
 */
#include "platform/runtime/MotionInterpolation.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <unordered_set>

#include "platform/runtime/Engine.h"

namespace Platform
{
namespace
{
// Closer than this to the last recorded pose, a transform is taken as not moved since.
constexpr float SAME_POSITION = 1e-4F;
// The absolute value matters because q and -q are the same rotation. The dot is the cosine of half
// the angle between them, so this allows about 0.16 degrees.
constexpr float SAME_ROTATION = 0.999999F;  // |dot| of the two rotations

bool SamePose(const Vector3& _position, const Quaternion& _rotation, const Vector3& _recordedPosition,
              const Quaternion& _recordedRotation)
{
  return glm::distance(_position, _recordedPosition) <= SAME_POSITION &&
         std::abs(glm::dot(_rotation, _recordedRotation)) >= SAME_ROTATION;
}
}  // namespace

// Adds the system to the engine on first use; Current, by contrast, only looks and may return
// null.
MotionInterpolation& MotionInterpolation::Of(Engine& _engine)
{
  if (MotionInterpolation* existing = _engine.GetSystem<MotionInterpolation>())
  {
    return *existing;
  }
  return _engine.AddSystem(std::make_unique<MotionInterpolation>(_engine));
}

MotionInterpolation* MotionInterpolation::Current()
{
  Engine* engine = Engine::TryCurrent();
  return engine != nullptr ? engine->GetSystem<MotionInterpolation>() : nullptr;
}

// Following a transform twice keeps one entry. It is drawn where it stands until a fixed step has
// recorded a pose for it.
void MotionInterpolation::Follow(Transform& _transform)
{
  const bool known = std::any_of(m_entries.begin(), m_entries.end(),
                                 [&](const Entry& _entry) { return _entry.target.Get() == &_transform; });
  if (!known)
  {
    Entry& entry = m_entries.emplace_back();
    entry.target = &_transform;
  }
}

void MotionInterpolation::Unfollow(const Transform& _transform)
{
  std::erase_if(m_entries, [&](const Entry& _entry) { return _entry.target.Get() == &_transform; });
}

void MotionInterpolation::OnFixedStepDone()
{
  // Drops entries whose transform is gone before the loop dereferences them.
  std::erase_if(m_entries, [](const Entry& _entry) { return !_entry.target; });
  for (Entry& entry : m_entries)
  {
    const Transform& target = *entry.target;
    const Vector3 position = target.position();
    const Quaternion rotation = target.rotation();
    // On a first recording or a jump both poses become the new one, so a teleport is drawn at its
    // destination and not as a slide across the world.
    const bool jumped = !entry.recorded || glm::distance(position, entry.position) > JUMP_METRES;
    // The old latest pose becomes the previous one, so it must be copied before the new pose
    // overwrites it below.
    entry.previousPosition = jumped ? position : entry.position;
    entry.previousRotation = jumped ? rotation : entry.rotation;
    entry.position = position;
    entry.rotation = rotation;
    entry.recorded = true;
  }
}

// Saves each affected subtree once and works out the depths OnBeforeRender sorts by. The targets
// must all be alive, which the caller ensures by erasing dead entries first.
void MotionInterpolation::SaveForDrawing()
{
  std::unordered_set<const Transform*> followed;
  for (const Entry& entry : m_entries)
  {
    followed.insert(entry.target.Get());
  }
  m_saved.clear();
  for (Entry& entry : m_entries)
  {
    entry.depth = 0;
    bool under = false;
    for (const Transform* parent = entry.target->parent(); parent != nullptr; parent = parent->parent())
    {
      // Counts every ancestor, followed or not, so a parent always has a smaller depth than
      // anything below it.
      ++entry.depth;
      under = under || followed.count(parent) > 0;
    }
    // A followed transform below another is saved with the other's subtree.
    if (!under)
    {
      entry.target->SaveSubtree(m_saved);
    }
  }
}

void MotionInterpolation::OnBeforeRender()
{
  std::erase_if(m_entries, [](const Entry& _entry) { return !_entry.target; });
  if (m_entries.empty())
  {
    return;
  }
  // Has to run before any transform is moved, or blended poses would be saved as the real ones.
  SaveForDrawing();
  // Every pose is read before any is moved: a parent moved first would move its children.
  std::vector<bool> draw(m_entries.size(), false);
  for (size_t i = 0; i < m_entries.size(); ++i)
  {
    Entry& entry = m_entries[i];
    const Vector3 position = entry.target->position();
    const Quaternion rotation = entry.target->rotation();
    if (!entry.recorded)
    {
      // No fixed step has recorded it yet, so there is nothing to blend.
      continue;
    }
    if (!SamePose(position, rotation, entry.position, entry.rotation))
    {
      // Moved outside the fixed steps: drawn where it is, and followed on from there.
      entry.previousPosition = entry.position = position;
      entry.previousRotation = entry.rotation = rotation;
      continue;
    }
    draw[i] = true;
  }
  std::vector<size_t> order(m_entries.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Parents go first: moving one carries its children along, and each followed child is then set
  // to its own blended pose. In the other order the parent would shift children already placed.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t _a, size_t _b) { return m_entries[_a].depth < m_entries[_b].depth; });
  const float fraction = m_engine.FixedStepFraction();
  for (const size_t i : order)
  {
    const Entry& entry = m_entries[i];
    if (draw[i])
    {
      // Fraction 0 draws the previous pose and 1 the latest: from x 1.0 to 1.2, a fraction of 0.25
      // draws 1.05. Drawing thus trails the simulation by up to one step.
      entry.target->SetPositionAndRotation(glm::mix(entry.previousPosition, entry.position, fraction),
                                           glm::slerp(entry.previousRotation, entry.rotation, fraction));
    }
  }
}

void MotionInterpolation::OnAfterRender()
{
  // Brings back the poses saved before drawing, so the next fixed step starts from the simulated
  // ones; clearing the list keeps them from being applied again later.
  Transform::Restore(m_saved);
  m_saved.clear();
}
}  // namespace Platform
