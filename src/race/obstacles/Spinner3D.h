#pragma once
// Spinner3D: turns its object continuously by (m_spinSpeedX, m_spinSpeedY, m_spinSpeedZ)
// degrees per second of game time, about its own axes or the world's. Scene animations
// and buttons switch the turning (Spin) and the object's visibility (SetStatus).
// A spinner with a kinematic body is turned through the body so that it pushes cars.

#include <cstdint>

#include "platform/runtime/Runtime.h"

namespace Morvel
{
class Spinner3D : public Platform::Component
{
 public:
  enum class eSpace : int32_t
  {
    Self = 0,
    World = 1
  };

  eSpace m_rotationSpace = eSpace::Self;
  float m_spinSpeedX = 200.0F;
  float m_spinSpeedY = 200.0F;
  float m_spinSpeedZ = 200.0F;
  bool m_spinning = true;

  void Spin(bool _spin) { m_spinning = _spin; }
  bool IsSpinning() const { return m_spinning; }
  bool IsActive() const { return m_active; }
  // Shows or hides the object; nothing happens when the value does not change.
  void SetStatus(bool _active);

  void Start() override;
  void Update() override;

 private:
  bool m_active = false;
  Platform::Quaternion m_rotation{1.0F, 0.0F, 0.0F, 0.0F};
};
}  // namespace Morvel
