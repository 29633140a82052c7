/*
 * Works out the longest life among the particle systems found from this object when the component
 * starts, and schedules the object's destruction after that time.
 */
#include "core/SelfDestroyingParticles.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/DebugUtils.h"

namespace Morvel
{
float SelfDestroyingParticles::LargestValueOf(const Platform::MinMaxCurve& _curve)
{
  switch (_curve.mode)
  {
    case Platform::MinMaxCurve::Mode::Constant:
      return _curve.constant;
    case Platform::MinMaxCurve::Mode::TwoConstants:
      return std::max(_curve.constantMin, _curve.constantMax);
    // Other curve modes are reported and count as 0, so the total leaves that part out.
    default:
      DebugUtils::Assert(false, std::string(Platform::ToString(_curve.mode)) + " not properly supported");
      return 0.0F;
  }
}

float SelfDestroyingParticles::TotalDurationOf(const Platform::ParticleSystem& _system)
{
  // A duration of 2 with a start lifetime between 1 and 3 and a constant delay of 0.5 gives 2 + 3
  // + 0.5 = 5.5 seconds.
  float total = _system.main().duration;
  total += LargestValueOf(_system.main().startLifetime);
  total += LargestValueOf(_system.main().startDelay);
  return total;
}

void SelfDestroyingParticles::Start()
{
  m_particlesArray = gameObject().GetComponentsInChildren<Platform::ParticleSystem>();
  DebugUtils::VerifyNotNull(&m_particlesArray, this);
  for (const Platform::ParticleSystem* system : m_particlesArray)
  {
    m_totalDurationTmp = TotalDurationOf(*system);
    m_totalDuration = std::max(m_totalDuration, m_totalDurationTmp);
  }
  DebugUtils::Log(fmt::format("Instantiating self destroying particles for {0}: {1}", GetName(), m_totalDuration));
  Platform::Object::Destroy(&gameObject(), m_totalDuration);
}
}  // namespace Morvel
