#pragma once
// Pendulum: swings its object back and forth about the object's forward axis, between
// +m_angle and -m_angle. The swing follows a sine of the phase, which advances by
// m_speed per second of physics time, so with the default speed of 2 one swing there and
// back takes 2 seconds. It moves nothing but its own object; what the swinging arm does
// to a car is decided by the car from the arm's collider tag.

#include "platform/runtime/Runtime.h"

namespace Morvel
{
class Pendulum : public Platform::Component
{
 public:
  float m_angle = 45.0F;
  bool m_flipY = false;
  float m_initialTime = 0.0F;
  float m_speed = 2.0F;

  float CurrentTime() const { return m_time; }
  const Platform::Quaternion& StartRotation() const { return m_start; }
  const Platform::Quaternion& EndRotation() const { return m_end; }
  // The share of the way from m_start to m_end at a phase: 0.5 at phase 0.
  static float SwingWeight(float _time);

  void Start() override;
  void FixedUpdate() override;

 private:
  Platform::Quaternion EndRotationFor(float _angle) const;
  void Apply(bool _teleport);

  float m_time = 0.0F;
  Platform::Quaternion m_start{1.0F, 0.0F, 0.0F, 0.0F};
  Platform::Quaternion m_end{1.0F, 0.0F, 0.0F, 0.0F};
};
}  // namespace Morvel
