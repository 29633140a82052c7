/*
 * Switches the exhaust flames and records whether skid marks are wanted, which is a plain flag
 * here.
 */
#include "race/cars/CarModel.h"

#include "platform/render/TrailRenderer.h"

namespace Morvel
{
void CarModel::SetBoostParticle(bool _on)
{
  // A repeated request stops here, so flames already burning aren't started over.
  if (_on == m_boostParticlesOn)
  {
    return;
  }
  for (const auto& particles : m_boostParticles)
  {
    if (Platform::ParticleSystem* system = particles.Get())
    {
      if (_on)
      {
        system->Play(true);
      }
      else
      {
        system->Stop(true);
      }
    }
  }
  m_boostParticlesOn = _on;
}

void CarModel::SetTrailsEmitting(bool _emitting) { m_trailsEmitting = _emitting; }
}  // namespace Morvel
