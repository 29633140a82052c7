#pragma once
// CameraShake: a short shake of the race camera's picture when the race asks for one (the
// player's car hit, or a car hit by the player's cannon): the drawn view trembles along
// the camera's own axes and settles within a fraction of a second. Only the picture moves
// (Camera::drawOffset): the camera, its aim and the race are untouched.
//
// It lives on the race camera's object. Its tremble comes from its own sequence, never the
// race's random draws.

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"

namespace Morvel
{
class CameraShake final : public Platform::Component
{
 public:
  static constexpr float LONGEST_SECONDS = 0.4F;  // a shake asked for longer is cut short
  float m_amplitude = 0.22F;                      // metres at the start
  float m_frequency = 26.0F;                      // trembles a second

  // Starts a shake of _seconds (at most LONGEST_SECONDS); a stronger one already running goes on.
  void Shake(const float& _seconds);
  bool Shaking() const { return m_remaining > 0.0F; }
  Platform::Vector3 Offset() const { return m_offset; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float m_duration = 0.0F;
  float m_remaining = 0.0F;
  float m_phase = 0.0F;
  Platform::Vector3 m_offset{0.0F};
};
}  // namespace Morvel
