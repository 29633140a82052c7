#pragma once
// BehaviourList: the components that take per-frame callbacks, in the order they woke.
// Removal during a dispatch only clears a slot; the list is compacted between dispatches,
// so the order stays stable and deterministic. A step that a component does not override
// is called once and then skipped.

#include <cstddef>
#include <cstdint>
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
  static uint8_t StepBit(Step _step);

  std::vector<Component*> m_entries;
  // Beside each entry, the steps it still takes (a bit per Step): a step the component
  // does not override is dropped here after its first call, so the dispatch skips it
  // without touching the component.
  std::vector<uint8_t> m_steps;
  size_t m_live = 0;
  int m_dispatchDepth = 0;
  bool m_hasHoles = false;
};
}  // namespace Platform
