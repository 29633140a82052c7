#pragma once
// BehaviourList: the components that take per-frame callbacks, in the order they woke.
// Removal during a dispatch only clears a slot; the list is compacted between dispatches,
// so the order stays stable and deterministic.

#include <cstddef>
#include <vector>

namespace Platform
{
class Component;

class BehaviourList
{
 public:
  enum class Step
  {
    FixedUpdate,
    Update,
    LateUpdate
  };

  void Add(Component& _component);
  void Remove(Component& _component);
  // Calls the step on every started, enabled and active component present at the call.
  void Dispatch(Step _step);
  // Snapshot of the live entries, for notifications that may change the list.
  std::vector<Component*> Snapshot() const;
  size_t Count() const { return m_live; }

 private:
  void Compact();

  std::vector<Component*> m_entries;
  size_t m_live = 0;
  int m_dispatchDepth = 0;
  bool m_hasHoles = false;
};
}  // namespace Platform
