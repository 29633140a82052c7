#pragma once
// CannonBallSettings: the game settings a cannon ball reads, gathered in one record so a
// ball (and a test) can be given them without the whole settings object.

#include <cstdint>
#include <string>

#include "platform/runtime/MathTypes.h"

namespace Morvel
{
struct GameSettingsFields;

struct CannonBallSettings
{
  Platform::Vector3 ExtraForceForwardDirection{0.0F, 0.0F, -1.0F};
  float ForwardExtraForce = 10.0F;
  float NoContactTimer = 4.0F;
  float FadeAndReleaseTimer = 2.0F;
  float MinImpactForceForSplat = 0.0F;
  float SplatProbability = 1.0F;
  uint32_t RoadLayerMask = 0;
  uint32_t SplatCollisionLayerMask = 0;
  std::string TagPlayer = "Player";

  static CannonBallSettings From(const GameSettingsFields& _settings);
  // From the game settings of the running game, or the defaults when there are none.
  static CannonBallSettings Current();
};
}  // namespace Morvel
