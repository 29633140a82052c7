/*
 * Steers a car at random until a forward ray meets a boundary: Update casts the ray, stores the
 * result and picks a side, and GetMovementHorizontal passes that stored flag to the steering
 * selection.
 */
#include "race/drivers/CarInput3D_AI.h"

#include "platform/physics/Physics.h"
#include "race/RaceSettings.h"
#include "race/cars/PlayerCar.h"

namespace Morvel
{
void CarInput3D_AI::Configure(const CarInput3DAIConfiguration& _config, PlayerCar* _car)
{
  m_config = _config;
  m_car = _car;
  m_currentSteer = TimeBasedRandomValueSelection(m_config.SteerTimePersistance, -1.0F, 1.0F, 0.0F);
  m_currentAcceleration = TimeBasedRandomValueSelection(m_config.AccelerationTimePersistance, -1.0F, 1.0F, 0.0F);
}

float CarInput3D_AI::GetMovementHorizontal() { return m_currentSteer.GetValue(m_collidingWithBoundaries); }

float CarInput3D_AI::GetMovementVertical() { return m_currentAcceleration.GetValue(false); }

void CarInput3D_AI::Update()
{
  const PlayerCar* car = m_car.Get();
  const Platform::Transform* eye = car != nullptr ? car->m_carModelParent.Get() : nullptr;
  if (eye == nullptr)
  {
    // Without a car or model parent the flag and colour keep their last values, so steering still
    // reads the previous ray's result.
    return;
  }
  Platform::RaycastHit hit;
  m_collidingWithBoundaries =
      Platform::Physics::Raycast(eye->position(), eye->forward(), hit, m_config.LookAhead,
                                 RaceSettings::Get().BoundariesLayerMask, Platform::QueryTriggerInteraction::Ignore);
  if (m_collidingWithBoundaries)
  {
    // A normal of (0.6, 0, -0.8) steers positive; a wall met squarely, with x exactly 0, also goes
    // positive.
    if (SteerPositiveAwayFrom(hit.normal))
    {
      m_currentSteer.SelectNewValuePositive();
    }
    else
    {
      m_currentSteer.SelectNewValueNegative();
    }
  }
  m_color = m_collidingWithBoundaries ? m_hitColor : m_noHitColor;
}
}  // namespace Morvel
