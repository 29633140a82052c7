/*
 * Passes a car hit's side effects on to the device, the particle helpers and the player's
 * progress, holding no state of its own.
 */
#include "race/RaceEffects.h"

#include "core/DebugUtils.h"
#include "core/ParticlesHelpers.h"
#include "platform/runtime/Device.h"
#include "race/RaceProgress.h"
#include "race/RaceSettings.h"

namespace Morvel
{
void RaceEffects::Vibrate() { Platform::Device::Vibrate(); }

void RaceEffects::SpawnHitParticles(const Platform::Vector3& _position)
{
  const std::string& path = RaceSettings::Get().HitCarParticles;
  if (path.empty())
  {
    return;
  }
  std::string error;
  const Platform::Prefab* effect = Platform::Resources::LoadPrefab(path, &error);
  // A path that does not load is logged and the hit goes on without sparks; an empty path means no
  // effect and is not logged.
  if (effect == nullptr)
  {
    DebugUtils::LogError("Hit particles not found: " + error, "RaceEffects");
    return;
  }
  ParticlesHelpers::Instantiate(*effect, true, nullptr, _position, Platform::IdentityRotation());
}

// The "hit_car" label goes along with the amount to the progress.
void RaceEffects::CollectCoins(int _coins) { RaceProgress::CollectCoins(_coins, "hit_car"); }

bool RaceEffects::ImpactEffectsOn() { return RaceProgress::ImpactEffects(); }
}  // namespace Morvel
