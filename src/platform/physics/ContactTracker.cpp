/*
 * Turns the contact points of each physics step into Enter, Stay and Exit events for pairs of
 * colliders. AddPoint collects the points in any order, and FinishStep groups them by pair and
 * compares the result with the pairs of the step before. Both lists stay sorted by key, which the
 * comparison and IsTouching depend on.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/physics/Collider.h"

namespace Platform
{
uint64_t ContactTracker::KeyOf(uint32_t _serialA, uint32_t _serialB)
{
  // The first serial fills the high half, so keys sort by it and then by the second: 3 and 7 give
  // 12884901895. The order matters, so callers pass the smaller serial first, as AddPoint does.
  return (static_cast<uint64_t>(_serialA) << 32U) | _serialB;
}

void ContactTracker::AddPoint(Collider& _a, Collider& _b, bool _trigger, const Point& _point)
{
  Gathered gathered;
  gathered.a = &_a;
  gathered.b = &_b;
  gathered.point = _point;
  // The lower serial becomes a, so a pair has one key whichever way round it is reported. The
  // points and the normal must change sides with it.
  if (_a.m_serial > _b.m_serial)
  {
    std::swap(gathered.a, gathered.b);
    std::swap(gathered.point.onA, gathered.point.onB);
    gathered.point.normalOnB = -gathered.point.normalOnB;
  }
  gathered.key = KeyOf(gathered.a->m_serial, gathered.b->m_serial);
  gathered.arrival = static_cast<uint32_t>(m_gathered.size());
  gathered.trigger = _trigger;
  m_gathered.push_back(gathered);
}

void ContactTracker::GroupGathered()
{
  // By pair, and within a pair in the order Bullet reported the points.
  std::sort(m_gathered.begin(), m_gathered.end(),
            [](const Gathered& _x, const Gathered& _y)
            { return _x.key != _y.key ? _x.key < _y.key : _x.arrival < _y.arrival; });
  m_step.clear();
  m_stepPoints.clear();
  for (const Gathered& gathered : m_gathered)
  {
    if (m_step.empty() || m_step.back().key != gathered.key)
    {
      // The pair is what its first point said it was (a trigger pair keeps no points).
      Pair pair;
      pair.key = gathered.key;
      pair.a = gathered.a;
      pair.b = gathered.b;
      pair.trigger = gathered.trigger;
      // An index, not a pointer, since m_stepPoints may still move as it grows.
      pair.firstPoint = static_cast<uint32_t>(m_stepPoints.size());
      m_step.push_back(pair);
    }
    Pair& pair = m_step.back();
    if (!pair.trigger)
    {
      m_stepPoints.push_back(gathered.point);
      ++pair.pointCount;
    }
  }
  m_gathered.clear();
}

ContactTracker::Event ContactTracker::EventOf(const Pair& _pair, ePhase _phase, const std::vector<Point>& _points)
{
  Event event;
  event.phase = _phase;
  event.trigger = _pair.trigger;
  event.key = _pair.key;
  event.a = _pair.a;
  event.b = _pair.b;
  // An ended pair's firstPoint counts into the points of an earlier step, not into the list
  // FinishStep passes, so an exit must not read from it.
  if (_phase != ePhase::Exit)
  {
    event.points = std::span<const Point>(_points.data() + _pair.firstPoint, _pair.pointCount);
  }
  return event;
}

const std::vector<ContactTracker::Event>& ContactTracker::FinishStep()
{
  GroupGathered();
  m_events.clear();
  auto previous = m_touching.begin();
  auto current = m_step.begin();
  // Both lists are ordered by key: walk them together.
  while (previous != m_touching.end() || current != m_step.end())
  {
    // With 5 and 8 touching before and 8 and 9 now, this gives Exit 5, Stay 8, Enter 9.
    if (current == m_step.end() || (previous != m_touching.end() && previous->key < current->key))
    {
      m_events.push_back(EventOf(*previous, ePhase::Exit, m_stepPoints));
      ++previous;
      continue;
    }
    const bool existed = previous != m_touching.end() && previous->key == current->key;
    m_events.push_back(EventOf(*current, existed ? ePhase::Stay : ePhase::Enter, m_stepPoints));
    if (existed)
    {
      ++previous;
    }
    ++current;
  }
  // This step's pairs are now the touching ones; the old lists keep their storage for the next step.
  m_touching.swap(m_step);
  // Swapping vectors leaves their buffers in place, so the spans in m_events still point at this
  // step's points.
  m_touchingPoints.swap(m_stepPoints);
  return m_events;
}

bool ContactTracker::IsTouching(uint64_t _key) const
{
  const auto found = std::lower_bound(m_touching.begin(), m_touching.end(), _key,
                                      [](const Pair& _pair, uint64_t _wanted) { return _pair.key < _wanted; });
  return found != m_touching.end() && found->key == _key;
}

void ContactTracker::Remove(const Collider& _collider, std::vector<Event>& _exits)
{
  const auto involves = [&_collider](const auto& _entry) { return _entry.a == &_collider || _entry.b == &_collider; };
  for (const Pair& pair : m_touching)
  {
    if (involves(pair))
    {
      _exits.push_back(EventOf(pair, ePhase::Exit, m_touchingPoints));
    }
  }
  // The points stay where they are: events being delivered may still look at them.
  std::erase_if(m_touching, involves);
  // Points gathered but not yet grouped go too, or the next FinishStep would report a pair with
  // the removed collider.
  std::erase_if(m_gathered, involves);
}

void ContactTracker::Clear()
{
  // Forgets the touching pairs without any Exit events; pairs that still touch are reported as
  // Enter in the next step.
  m_gathered.clear();
  m_step.clear();
  m_stepPoints.clear();
  m_touching.clear();
  m_touchingPoints.clear();
  m_events.clear();
}
}  // namespace Platform
