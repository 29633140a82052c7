#pragma once
// CarInput3D: a car's driver. Each frame the car asks it whether the throttle is pressed
// and how far to steer; the car does not know who drives it. The car factory adds the
// player's or a computer's driver to every car.

#include "platform/runtime/Component.h"

namespace Morvel
{
class CarInput3D : public Platform::Component
{
 public:
  // Keep (true) or drop (false) the last touch position between touches.
  virtual void SetMemory(bool _memory) = 0;
  virtual bool IsPressed() = 0;
  // -1..1; positive pushes the car towards world +X.
  virtual float GetMovementHorizontal() = 0;
  virtual float GetMovementVertical() = 0;
};

// A driver that does nothing: a parked car.
class CarInput3D_NONE final : public CarInput3D
{
 public:
  void SetMemory(bool /*_memory*/) override {}
  bool IsPressed() override { return false; }
  float GetMovementHorizontal() override { return 0.0F; }
  float GetMovementVertical() override { return 0.0F; }
};
}  // namespace Morvel
