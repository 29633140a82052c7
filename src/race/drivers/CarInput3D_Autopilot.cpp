#include "race/drivers/CarInput3D_Autopilot.h"

#include <algorithm>

#include "platform/physics/RigidBody.h"
#include "race/RaceSettings.h"
#include "race/SingletonRoadSpline.h"
#include "race/cars/PlayerCar.h"

namespace Morvel
{
float CarInput3D_Autopilot::GetMovementHorizontal()
{
  const PlayerCar* car = m_car.Get();
  const SingletonRoadSpline* road = SingletonRoadSpline::TryGet();
  if (car == nullptr || road == nullptr || !road->m_road)
  {
    return 0.0F;
  }
  const Platform::RigidBody* body = car->m_carRigidBody.Get();
  const Platform::Vector3 velocity = body != nullptr ? body->velocity() : Platform::Vector3{0.0F};
  // The curve is in the road object's space; level roads are not turned, so its X is the
  // world X the steering pushes along.
  const Platform::Transform& space = road->m_road->transform();
  const Platform::Spline& curve = road->m_road->spline();
  if (!m_hazards.Gathered())
  {
    m_hazards.Gather(curve, space);
  }
  const Platform::Vector3 position = space.InverseTransformPoint(car->GetPosition());
  // The car moves well under a metre a frame: the search starts where it was found last.
  const Platform::SplineSample here = m_found ? curve.ProjectNear(position, m_foundAt) : curve.Project(position);
  m_found = true;
  m_foundAt = here.distance;
  const float lateral = glm::dot(position - here.position, here.right);
  const float speed = std::max(glm::dot(space.InverseTransformDirection(velocity), here.forward), 0.0F);
  m_hazards.Spans(here.distance, speed, m_seen);
  m_hazards.IncomingBalls(space, road->m_width * 0.5F, here.distance, speed, m_seen);
  m_lane = AutopilotSteering::Lane(m_seen, here.distance, lateral, speed, road->m_width * 0.5F, Tuning);
  AutopilotSteering::Car abilities;
  abilities.SteerAcceleration = RaceSettings::Get().CarForceLateralOnSteering * car->SteeringPower();
  if (const Platform::Transform* drive = car->m_carModelOrientationUp.Get())
  {
    const float full = car->AccelerationPower() * (1.0F + RaceSettings::Get().CarSpeedPercentageToMultiply);
    abilities.DriveAcrossRoad = full * glm::dot(space.InverseTransformDirection(drive->forward()), here.right);
  }
  const AutopilotSteering::Decision decision = AutopilotSteering::Steer(
      curve, here, position, space.InverseTransformDirection(velocity), abilities, Tuning, m_lane);
  m_throttle = decision.Throttle;
  return decision.Steer;
}
}  // namespace Morvel
