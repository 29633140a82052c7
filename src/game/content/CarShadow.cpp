#include "game/content/CarShadow.h"

#include "platform/physics/Physics.h"
#include "platform/render/BlobShadow.h"
#include "platform/runtime/GameObject.h"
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
