#include "game/content/CarShadow.h"

#include "platform/physics/Physics.h"
#include "platform/render/BlobShadow.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "race/RaceLayers.h"
#include "race/cars/PlayerCarSphere.h"

namespace Morvel
{
void CarShadow::LateUpdate()
{
  auto* shadow = GetComponent<Platform::BlobShadow>();
  if (shadow == nullptr)
  {
    return;
  }
  float contactHeight = 0.0F;
  if (HeightFromContact(transform().position(), contactHeight))
  {
    shadow->SetEnabled(true);
    shadow->groundHeight = contactHeight;
    return;
  }
  // A car's ground changes height by centimetres from one frame to the next, so the road
  // under it is looked for every other frame, the cars taking turns; in between the shadow
  // keeps the height found last.
  const int64_t turn = Platform::Time::frameCount() + static_cast<int64_t>(GetInstanceID());
  if (m_looked && turn % RAY_INTERVAL != 0)
  {
    return;
  }
  m_looked = true;
  const Platform::Vector3 from = transform().position() + Platform::Vector3(0.0F, 1.0F, 0.0F);
  Platform::RaycastHit hit;
  const bool found =
      Platform::Physics::Raycast(from, {0.0F, -1.0F, 0.0F}, hit, MaxDrop, RaceLayers::Mask(RaceLayers::ROAD),
                                 Platform::QueryTriggerInteraction::Ignore);
  shadow->SetEnabled(found);
  if (found)
  {
    shadow->groundHeight = hit.point.y;
  }
}
bool CarShadow::HeightFromContact(const Platform::Vector3& _at, float& _height)
{
  if (!m_carLookedUp)
  {
    m_carLookedUp = true;
    m_car = GetComponentInParent<PlayerCarSphere>();
  }
  const PlayerCarSphere* car = m_car.Get();
  Platform::Vector3 point{0.0F};
  Platform::Vector3 normal{0.0F};
  if (car == nullptr || !car->RoadContact(point, normal) || normal.y < FLATTEST_NORMAL_Y)
  {
    return false;
  }
  // The plane stands for the road only near the contact (the shadow stays behind when the
  // car is carried off at the finish).
  const Platform::Vector3 offset(_at.x - point.x, 0.0F, _at.z - point.z);
  if (glm::dot(offset, offset) > MAX_CONTACT_REACH * MAX_CONTACT_REACH)
  {
    return false;
  }
  _height = point.y - (normal.x * (_at.x - point.x) + normal.z * (_at.z - point.z)) / normal.y;
  // Only what the ray would have searched: from a metre above the car down to MaxDrop.
  return _height <= _at.y + 1.0F && _height >= _at.y + 1.0F - MaxDrop;
}
}  // namespace Morvel
