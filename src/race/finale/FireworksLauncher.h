#pragma once
// FireworksLauncher: sets off the podium's fireworks, one random effect of m_fireworks at
// a time, each after a random pause of m_fireworksDelayMin to m_fireworksDelayMax
// seconds, for as long as the launcher is enabled. Disabling it stops every firework.

#include <cstdint>
#include <vector>

#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Runtime.h"

namespace Morvel
{
class FireworksLauncher : public Platform::Component
{
 public:
  std::vector<Platform::Ref<Platform::ParticleSystem>> m_fireworks;
  float m_fireworksDelayMin = 0.5F;
  float m_fireworksDelayMax = 1.0F;

  int NumLaunched() const { return m_numLaunched; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ScheduleNext();
  // The scheduled action: _chain tells a launch of the current enable from a stale one.
  void Launch(uint32_t _chain);

  bool m_canStart = false;
  uint32_t m_chain = 0;
  int m_numLaunched = 0;
};
}  // namespace Morvel
