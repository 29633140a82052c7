#include "platform/physics/ContactTracker.h"

#include "platform/physics/Collider.h"

namespace Platform
{
uint64_t ContactTracker::KeyOf(uint32_t _serialA, uint32_t _serialB)
{
  return (static_cast<uint64_t>(_serialA) << 32U) | _serialB;
}

void ContactTracker::AddPoint(Collider& _a, Collider& _b, bool _trigger, const Point& _point)
{
  Collider* a = &_a;
  Collider* b = &_b;
  Point point = _point;
  if (a->m_serial > b->m_serial)
  {
    std::swap(a, b);
    std::swap(point.onA, point.onB);
    point.normalOnB = -point.normalOnB;
  }
  const uint64_t key = KeyOf(a->m_serial, b->m_serial);
  Event& event = m_step[key];
  if (event.a == nullptr)
  {
    event.key = key;
    event.a = a;
    event.b = b;
    event.trigger = _trigger;
  }
  if (!_trigger)
  {
    event.points.push_back(point);
  }
}

std::vector<ContactTracker::Event> ContactTracker::FinishStep()
{
  std::vector<Event> events;
  events.reserve(m_step.size() + m_touching.size());
  auto previous = m_touching.begin();
  auto current = m_step.begin();
  // Both maps are ordered by key: walk them together.
  while (previous != m_touching.end() || current != m_step.end())
  {
    if (current == m_step.end() || (previous != m_touching.end() && previous->first < current->first))
    {
      Event exit = std::move(previous->second);
      exit.phase = ePhase::Exit;
      exit.points.clear();
      events.push_back(std::move(exit));
      ++previous;
      continue;
    }
    const bool existed = previous != m_touching.end() && previous->first == current->first;
    Event event = current->second;
    event.phase = existed ? ePhase::Stay : ePhase::Enter;
    events.push_back(std::move(event));
    if (existed)
    {
      ++previous;
    }
    ++current;
  }
  m_touching = std::move(m_step);
  m_step.clear();
  return events;
}

std::vector<ContactTracker::Event> ContactTracker::Remove(const Collider& _collider)
{
  std::vector<Event> exits;
  for (auto it = m_touching.begin(); it != m_touching.end();)
  {
    if (it->second.a == &_collider || it->second.b == &_collider)
    {
      Event exit = std::move(it->second);
      exit.phase = ePhase::Exit;
      exit.points.clear();
      exits.push_back(std::move(exit));
      it = m_touching.erase(it);
    }
    else
    {
      ++it;
    }
  }
  for (auto it = m_step.begin(); it != m_step.end();)
  {
    it = (it->second.a == &_collider || it->second.b == &_collider) ? m_step.erase(it) : std::next(it);
  }
  return exits;
}

void ContactTracker::Clear()
{
  m_touching.clear();
  m_step.clear();
}
}  // namespace Platform
