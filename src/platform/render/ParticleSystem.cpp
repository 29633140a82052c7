#include "platform/render/ParticleSystem.h"

#include "platform/runtime/GameObject.h"

namespace Platform
{
float MinMaxCurve::Evaluate(float _random01) const
{
  if (mode == Mode::TwoConstants)
  {
    return constantMin + (constantMax - constantMin) * _random01;
  }
  return constant;
}

const char* ToString(MinMaxCurve::Mode _mode)
{
  switch (_mode)
  {
    case MinMaxCurve::Mode::Constant:
      return "Constant";
    case MinMaxCurve::Mode::Curve:
      return "Curve";
    case MinMaxCurve::Mode::TwoCurves:
      return "TwoCurves";
    case MinMaxCurve::Mode::TwoConstants:
      return "TwoConstants";
  }
  return "Unknown";
}

void ParticleSystem::Awake()
{
  if (m_main.playOnAwake)
  {
    Play(false);
  }
}

std::vector<ParticleSystem*> ParticleSystem::Tree(bool _withChildren) const
{
  if (!_withChildren)
  {
    return {const_cast<ParticleSystem*>(this)};
  }
  return gameObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool _withChildren)
{
  for (ParticleSystem* system : Tree(_withChildren))
  {
    system->m_playing = true;
    system->m_time = 0.0F;
    system->OnPlay();
  }
}

void ParticleSystem::Stop(bool _withChildren)
{
  for (ParticleSystem* system : Tree(_withChildren))
  {
    system->m_playing = false;
    system->OnStop();
  }
}

void ParticleSystem::Clear(bool _withChildren)
{
  for (ParticleSystem* system : Tree(_withChildren))
  {
    system->m_particleCount = 0;
    system->OnClear();
  }
}

bool ParticleSystem::IsAlive(bool _withChildren) const
{
  for (const ParticleSystem* system : Tree(_withChildren))
  {
    if (system->m_playing || system->m_particleCount > 0)
    {
      return true;
    }
  }
  return false;
}
}  // namespace Platform
