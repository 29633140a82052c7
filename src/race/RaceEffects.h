#pragma once
// RaceEffects: the few things a car's hit sets off outside the race itself: the device's
// buzz, the spark effect, the coins credited to the player's progress, and whether the
// player's impact-effects option lets cannon balls dent the cars.

#include "platform/runtime/MathTypes.h"

namespace Morvel
{
class RaceEffects
{
 public:
  static void Vibrate();
  // One HitCarParticles effect (from the settings) at _position; none when unset.
  static void SpawnHitParticles(const Platform::Vector3& _position);
  static void CollectCoins(int _coins);
  static bool ImpactEffectsOn();
};
}  // namespace Morvel
