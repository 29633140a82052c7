/*
 * Eases the camera towards an offset from the player's car and turns it to a point ahead, with a
 * separate offset and view direction for the cannon; without a race, player or car it stays put.
 */
#include "race/content/RaceFollowCamera.h"

#include <algorithm>

#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "race/SingletonGameManager.h"
#include "race/cars/PlayerCar.h"

namespace Morvel
{
void RaceFollowCamera::LateUpdate()
{
  const SingletonGameManager* race = SingletonGameManager::Exists() ? SingletonGameManager::Get(false) : nullptr;
  const PlayerCar* car = race != nullptr && race->GetPlayer() != nullptr ? race->GetPlayer()->GetPlayerCar() : nullptr;
  if (car == nullptr || !car->m_carModelPosition)
  {
    return;
  }
  const Platform::Vector3 target = car->m_carModelPosition->position();
  Platform::Vector3 position = target + Offset;
  Platform::Vector3 look = target + Platform::Vector3(0.0F, 1.0F, LookAhead);
  if (car->GetStatus() == PlayerCar::eStatus::Cannon)
  {
    // Over the gunner's shoulder, down the road towards the cars coming up it.
    position = target + CannonOffset;
    look = target + Platform::Vector3(0.0F, -2.0F, -30.0F);
  }
  // The first placement jumps straight to the target. After that, smoothing 6 and a 0.02 second
  // frame close 0.12 of the gap; the cap at 1 stops a long frame from overshooting.
  const float blend = m_placed ? std::min(1.0F, Smoothing * Platform::Time::deltaTime()) : 1.0F;
  m_placed = true;
  transform().SetPosition(transform().position() + (position - transform().position()) * blend);
  transform().LookAt(look);
}
}  // namespace Morvel
