#include "game/content/CarShadow.h"

#include "platform/physics/Physics.h"
#include "platform/render/BlobShadow.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "race/RaceLayers.h"

namespace Morvel
{
void CarShadow::LateUpdate()
{
  auto* shadow = GetComponent<Platform::BlobShadow>();
  if (shadow == nullptr)
  {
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
}  // namespace Morvel
