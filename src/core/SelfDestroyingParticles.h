#pragma once
// SelfDestroyingParticles: removes a one-shot effect's object once its longest particle
// system has finished: duration plus start lifetime plus start delay, each read at its
// largest value.

#include <vector>

#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Runtime.h"

namespace Morvel
{
class SelfDestroyingParticles : public Platform::Component
{
 public:
  // The longest possible life of one system (duration, start lifetime, start delay).
  static float TotalDurationOf(const Platform::ParticleSystem& _system);
  float GetTotalDuration() const { return m_totalDuration; }

  void Start() override;

 private:
  static float LargestValueOf(const Platform::MinMaxCurve& _curve);

  std::vector<Platform::ParticleSystem*> m_particlesArray;
  float m_totalDuration = 0.0F;
  float m_totalDurationTmp = 0.0F;
};
}  // namespace Morvel
