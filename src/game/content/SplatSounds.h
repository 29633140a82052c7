#pragma once
// SplatSounds: the wet slap of a paint splat as it lands, on the pooled splat. The splat
// manager restarts a splat's lifetime each time it places one, so a lifetime that grew
// since the last frame is a new splat.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace Morvel
{
class Splat;

class SplatSounds final : public Platform::Component
{
 public:
  Platform::Ref<Splat> m_splat;

  int SplatsHeard() const { return m_heard; }

  void LateUpdate() override;

 private:
  float m_lastTimeLeft = 0.0F;
  int m_heard = 0;
};
}  // namespace Morvel
