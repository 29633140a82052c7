#include "race/finale/CannonBallSettings.h"

#include "race/SingletonGameSettings.h"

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

CannonBallSettings CannonBallSettings::Current()
{
  // A level scene run on its own (tests, tools) has no boot scene and so no settings.
  if (!SingletonGameSettings::Exists())
  {
    return From(GameSettingsFields{});
  }
  return From(*SingletonGameSettings::Get(false));
}
}  // namespace Morvel
