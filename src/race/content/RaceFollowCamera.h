#pragma once
// RaceFollowCamera: the view of the race: behind and above the player's car down the
// road, and from behind the cannon while the player sits on it. A plain follow view;
// the race camera with its per-state settings and shakes replaces it.

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"

namespace Morvel
{
class RaceFollowCamera final : public Platform::Component
{
 public:
  Platform::Vector3 Offset{0.0F, 7.5F, -14.0F};
  Platform::Vector3 CannonOffset{0.0F, 9.0F, 13.0F};
  float LookAhead = 12.0F;
  float Smoothing = 6.0F;

  void LateUpdate() override;

 private:
  bool m_placed = false;
};
}  // namespace Morvel
