/*
 * Copies the fields a cannon ball needs out of the full game settings, one by one, so a field
 * added to the record keeps its default until it is copied here too; Current() runs the same copy
 * on whatever RaceSettings::Get() returns at that moment.
 */
#include "race/finale/CannonBallSettings.h"

#include "race/RaceSettings.h"

namespace Morvel
{
CannonBallSettings CannonBallSettings::From(const GameSettingsFields& _settings)
{
  CannonBallSettings settings;
  settings.ExtraForceForwardDirection = _settings.CannonBallExtraForceForwardDirection;
  settings.ForwardExtraForce = _settings.CannonBallForwardExtraForce;
  settings.NoContactTimer = _settings.CannonBallNoContactTimer;
  settings.FadeAndReleaseTimer = _settings.CannonBallFadeAndReleaseTimer;
  settings.MinImpactForceForSplat = _settings.MinImpactForceForSplat;
  settings.SplatProbability = _settings.SplatProbability;
  settings.RoadLayerMask = _settings.RoadLayerMask;
  settings.SplatCollisionLayerMask = _settings.SplatCollisionLayerMask;
  settings.TagPlayer = _settings.TagPlayer;
  return settings;
}

CannonBallSettings CannonBallSettings::Current() { return From(RaceSettings::Get()); }
}  // namespace Morvel
