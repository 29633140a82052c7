#pragma once
// ContactTracker: turns Bullet's contact manifolds into enter/stay/exit events. After
// each step the world feeds it every touching point; it groups them by collider pair
// (keyed by the two colliders' registration serials, so the order of events does not
// depend on Bullet's pair order or on addresses), compares the set with the previous
// step's and hands back the events sorted by pair. A collider that leaves the world
// ends its pairs at once.

#include <cstdint>
#include <map>
#include <utility>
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
    std::vector<Point> points;
  };

  // One touching point between two colliders (the point's A side is _a). Bodies are not
  // stored: they are read from the colliders when the events are delivered, so a body
  // that left in the meantime is never handed out.
  void AddPoint(Collider& _a, Collider& _b, bool _trigger, const Point& _point);
  // Ends the step: the events of this step, sorted by pair.
  std::vector<Event> FinishStep();
  // Ends every pair the collider is in; their exit events, sorted by pair.
  std::vector<Event> Remove(const Collider& _collider);
  bool IsTouching(uint64_t _key) const { return m_touching.count(_key) != 0; }
  size_t PairCount() const { return m_touching.size(); }
  void Clear();

 private:
  static uint64_t KeyOf(uint32_t _serialA, uint32_t _serialB);

  std::map<uint64_t, Event> m_touching;  // pairs touching after the last step
  std::map<uint64_t, Event> m_step;      // pairs found in the step being gathered
};
}  // namespace Platform
