#pragma once
// CarInput3D_AI: a computer driver. It does not follow the road: it holds the throttle,
// steers at random (a choice held for a while), and turns hard away from a wall when its
// look-ahead ray, cast along the car body's forward axis, sees one.

#include "core/TimeBasedRandomValueSelection.h"
#include "platform/runtime/MathTypes.h"
#include "race/SO_CarInput3DAIConfiguration.h"
#include "race/drivers/CarInput3D.h"

namespace Morvel
{
class PlayerCar;

class CarInput3D_AI final : public CarInput3D
{
 public:
  static constexpr Platform::Vector4 m_noHitColor{0.0F, 1.0F, 0.0F, 1.0F};
  static constexpr Platform::Vector4 m_hitColor{1.0F, 0.0F, 0.0F, 1.0F};

  void Configure(const CarInput3DAIConfiguration& _config, PlayerCar* _car);

  void SetMemory(bool /*_memory*/) override {}
  bool IsPressed() override { return true; }
  float GetMovementHorizontal() override;
  float GetMovementVertical() override;

  void Update() override;

  bool IsCollidingWithBoundaries() const { return m_collidingWithBoundaries; }
  const Platform::Vector4& RayColor() const { return m_color; }
  // The wall rule: a wall whose normal points to +X (it is on the car's left) sends the
  // car to +X, and the other way round.
  static bool SteerPositiveAwayFrom(const Platform::Vector3& _wallNormal) { return _wallNormal.x >= 0.0F; }

 private:
  CarInput3DAIConfiguration m_config;
  Platform::Ref<PlayerCar> m_car;
  TimeBasedRandomValueSelection m_currentSteer;
  TimeBasedRandomValueSelection m_currentAcceleration;
  bool m_collidingWithBoundaries = false;
  Platform::Vector4 m_color{1.0F};
};
}  // namespace Morvel
