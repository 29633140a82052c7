#pragma once
// Pole: moves its object down along the object's own up axis by m_lowerPos and back up,
// resting m_pauseAtBottom / m_pauseAtTop seconds at the ends. The phase runs from 0 (top)
// to 1 (bottom): it grows by m_speedLower per second while lowering and shrinks by
// m_speedRaise while rising, so by default a pole sinks slowly and shoots back up.
// Driven by physics time alone.

#include "platform/runtime/Runtime.h"

namespace Morvel
{
class Pole : public Platform::Component
{
 public:
  float m_lowerPos = 1.0F;
  float m_speedRaise = 4.0F;
  float m_speedLower = 1.0F;
  float m_pauseAtTop = 0.0F;
  float m_pauseAtBottom = 0.0F;
  float m_initialTime = 0.0F;
  bool m_raising = false;

  float CurrentTime() const { return m_time; }
  bool IsResting() const { return m_reachedExtreme; }
  const Platform::Vector3& TopPosition() const { return m_startAtTop; }
  const Platform::Vector3& BottomPosition() const { return m_endAtBottom; }

  void Start() override;
  void FixedUpdate() override;

 private:
  // One physics step of motion; false while it still rests at an end.
  bool Rest(float _dt);
  void Move(float _dt);
  void Apply(bool _teleport);

  float m_time = 0.0F;
  bool m_reachedExtreme = false;
  float m_pauseTime = 0.0F;
  Platform::Vector3 m_startAtTop{0.0F};
  Platform::Vector3 m_endAtBottom{0.0F};
};
}  // namespace Morvel
