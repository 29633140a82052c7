#pragma once
// FireworkSounds: each firework the podium's launcher sets off whistles up and bursts a
// moment later, where the launcher stands.

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace Morvel
{
class FireworksLauncher;

class FireworkSounds final : public Platform::Component
{
 public:
  Platform::Ref<FireworksLauncher> m_launcher;
  // From the whistle to the bang.
  float m_burstDelay = 0.55F;

  void OnDisable() override { m_pendingBursts.clear(); }
  void LateUpdate() override;

 private:
  int m_launchesHeard = 0;
  std::vector<double> m_pendingBursts;  // game times of the bangs to come
};
}  // namespace Morvel
