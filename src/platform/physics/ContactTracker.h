#pragma once
// ContactTracker: turns Bullet's contact manifolds into enter/stay/exit events. After
// each step the world feeds it every touching point; it groups them by collider pair
// (keyed by the two colliders' registration serials, so the order of events does not
// depend on Bullet's pair order or on addresses), compares the set with the previous
// step's and hands back the events sorted by pair. A collider that leaves the world
// ends its pairs at once.
//
// Every list is kept from step to step, so a step of a running race allocates nothing:
// the points of a pair are a view into the tracker's own storage, valid until the next
// step ends.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/runtime/MathTypes.h"

namespace Platform
{
class Collider;

class ContactTracker
{
 public:
  enum class ePhase
  {
    Enter,
    Stay,
    Exit,
  };

  struct Point
  {
    Vector3 onA{0.0F};
    Vector3 onB{0.0F};
    Vector3 normalOnB{0.0F};  // points from B towards A
    float distance = 0.0F;
    float impulse = 0.0F;
  };

  struct Event
  {
    ePhase phase = ePhase::Enter;
    bool trigger = false;
    uint64_t key = 0;
    Collider* a = nullptr;  // the collider with the lower serial
    Collider* b = nullptr;
    std::span<const Point> points;  // in the order Bullet reported them; none on an exit
  };

  // One touching point between two colliders (the point's A side is _a). Bodies are not
  // stored: they are read from the colliders when the events are delivered, so a body
  // that left in the meantime is never handed out.
  void AddPoint(Collider& _a, Collider& _b, bool _trigger, const Point& _point);
  // Ends the step: the events of this step, sorted by pair, valid until the next call.
  const std::vector<Event>& FinishStep();
  // Ends every pair the collider is in; adds their exit events, sorted by pair, to _exits.
  void Remove(const Collider& _collider, std::vector<Event>& _exits);
  bool IsTouching(uint64_t _key) const;
  size_t PairCount() const { return m_touching.size(); }
  void Clear();

 private:
  struct Pair
  {
    uint64_t key = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    uint32_t firstPoint = 0;
    uint32_t pointCount = 0;
  };
  // A point as it came from Bullet, before the step's points are grouped by pair.
  struct Gathered
  {
    uint64_t key = 0;
    uint32_t arrival = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    Point point;
  };

  static uint64_t KeyOf(uint32_t _serialA, uint32_t _serialB);
  static Event EventOf(const Pair& _pair, ePhase _phase, const std::vector<Point>& _points);
  void GroupGathered();

  std::vector<Gathered> m_gathered;     // this step's points as they came
  std::vector<Pair> m_step;             // this step's pairs, sorted by key
  std::vector<Point> m_stepPoints;      // their points, pair by pair
  std::vector<Pair> m_touching;         // pairs touching after the last step, sorted by key
  std::vector<Point> m_touchingPoints;  // their points
  std::vector<Event> m_events;          // the last step's events
};
}  // namespace Platform
