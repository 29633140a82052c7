#include "race/drivers/CarInput3D_Autopilot.h"

#include "platform/physics/RigidBody.h"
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
  return AutopilotSteering::Steer(road->m_road->spline(), space.InverseTransformPoint(car->GetPosition()),
                                  space.InverseTransformDirection(velocity), Tuning, m_track);
}
}  // namespace Morvel
