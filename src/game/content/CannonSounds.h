#pragma once
// CannonSounds: the boom of each shot the cannon fires, at its muzzle. It counts the
// cannon's shots after the updates, so a shot is heard in the frame it was fired.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace Morvel
{
class CannonLauncher;

class CannonSounds final : public Platform::Component
{
 public:
  Platform::Ref<CannonLauncher> m_cannon;
  float m_volume = 1.0F;

  int ShotsHeard() const { return m_shotsHeard; }

  void LateUpdate() override;

 private:
  int m_shotsHeard = 0;
};
}  // namespace Morvel
