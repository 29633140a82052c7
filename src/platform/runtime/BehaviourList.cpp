/*
 * Keeps two parallel vectors, components and the steps they still take, and walks them by index on
 * each dispatch. A component stores its own slot number, so removal needs no search, and that
 * number must be rewritten whenever entries shift. Entries shift only in Compact, which runs only
 * while no dispatch is in progress.
 */
#include "platform/runtime/BehaviourList.h"

#include <algorithm>

#include "platform/runtime/Component.h"

namespace Platform
{
uint8_t BehaviourList::StepBit(Step _step)
{
  switch (_step)
  {
    case Step::FixedUpdate:
      return Component::UNUSED_FIXED_UPDATE;
    case Step::Update:
      return Component::UNUSED_UPDATE;
    case Step::LateUpdate:
      return Component::UNUSED_LATE_UPDATE;
  }
  return 0;
}

void BehaviourList::Add(Component& _component)
{
  // A slot of -1 means not listed, so adding twice keeps the first place.
  if (_component.m_behaviourSlot >= 0)
  {
    return;
  }
  _component.m_behaviourSlot = static_cast<int>(m_entries.size());
  m_entries.push_back(&_component);
  m_steps.push_back(StepBit(Step::FixedUpdate) | StepBit(Step::Update) | StepBit(Step::LateUpdate));
  ++m_live;
}

void BehaviourList::Remove(Component& _component)
{
  if (_component.m_behaviourSlot < 0)
  {
    return;
  }
  m_entries[static_cast<size_t>(_component.m_behaviourSlot)] = nullptr;
  _component.m_behaviourSlot = -1;
  --m_live;
  m_hasHoles = true;
  if (m_dispatchDepth == 0)
  {
    Compact();
  }
}

void BehaviourList::Dispatch(Step _step)
{
  ++m_dispatchDepth;
  const uint8_t bit = StepBit(_step);
  // The count is fixed here: components added by a callback land behind it and wait for the next
  // dispatch.
  const size_t count = m_entries.size();
  for (size_t i = 0; i < count; ++i)
  {
    if ((m_steps[i] & bit) == 0)
    {
      continue;
    }
    Component* component = m_entries[i];
    if (component == nullptr || !component->m_updateReady)
    {
      continue;
    }
    switch (_step)
    {
      case Step::FixedUpdate:
        component->FixedUpdate();
        break;
      case Step::Update:
        component->Update();
        break;
      case Step::LateUpdate:
        component->LateUpdate();
        break;
    }
    // The call may have removed the component (its slot is then empty) or moved nothing:
    // removal during a dispatch only clears the slot.
    if (m_entries[i] == component && (component->m_unusedSteps & bit) != 0)
    {
      // The base version of a step sets this bit, so an override that calls the base version is
      // dropped after one call too.
      m_steps[i] = static_cast<uint8_t>(m_steps[i] & ~bit);
    }
  }
  --m_dispatchDepth;
  // A callback may start a nested dispatch; only the outermost one compacts, since the others
  // still hold indices.
  if (m_dispatchDepth == 0 && m_hasHoles)
  {
    Compact();
  }
}

std::vector<Component*> BehaviourList::Snapshot() const
{
  std::vector<Component*> live;
  live.reserve(m_live);
  std::copy_if(m_entries.begin(), m_entries.end(), std::back_inserter(live),
               [](const Component* _c) { return _c != nullptr; });
  return live;
}

void BehaviourList::Compact()
{
  // Works in place because write never passes read: [A, empty, C] becomes [A, C], and C's slot
  // changes from 2 to 1.
  size_t write = 0;
  for (size_t read = 0; read < m_entries.size(); ++read)
  {
    if (Component* component = m_entries[read]; component != nullptr)
    {
      component->m_behaviourSlot = static_cast<int>(write);
      m_entries[write] = component;
      m_steps[write++] = m_steps[read];
    }
  }
  m_entries.resize(write);
  m_steps.resize(write);
  m_hasHoles = false;
}
}  // namespace Platform
