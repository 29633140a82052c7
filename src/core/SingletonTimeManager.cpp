/*
 * Moves the engine's time scale towards a stored target. SetGameTimeScale records the target and
 * applies it at once unless smoothing is asked for, in which case Update closes the gap frame by
 * frame. DeltaTime is static, so it reads a static copy of the smoothing choice that Update
 * refreshes from the component.
 */
#include "core/SingletonTimeManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace Morvel
{
float SingletonTimeManager::DeltaTime()
{
  return ms_smoothDeltaTime ? Platform::Time::smoothDeltaTime() : Platform::Time::deltaTime();
}

float SingletonTimeManager::FixedDeltaTime() { return Platform::Time::fixedDeltaTime(); }

float SingletonTimeManager::UnscaledDeltaTime() { return Platform::Time::unscaledDeltaTime(); }

bool SingletonTimeManager::ReachedTimeScaleTarget() const
{
  return std::fabs(Platform::Time::timeScale() - m_targetTimeScale) < EPSILON;
}

void SingletonTimeManager::SetGameTimeScale(float _timeScale, bool _smooth)
{
  DebugUtils::Log(fmt::format("Setting New Time Scale [{0}]->[{1}]", m_targetTimeScale, _timeScale));
  m_targetTimeScale = _timeScale;
  if (!_smooth)
  {
    Platform::Time::SetTimeScale(_timeScale);
  }
  // With a smooth change, listeners hear the target before the engine's scale has reached it.
  OnSignalGameTimeScaleChanged.Invoke(_timeScale);
}

void SingletonTimeManager::Update()
{
  if (ms_smoothDeltaTime != m_smoothDeltaTime)
  {
    ms_smoothDeltaTime = m_smoothDeltaTime;
  }
  const float current = Platform::Time::timeScale();
  if (current == m_targetTimeScale)
  {
    return;
  }
  m_tmpDelta = m_targetTimeScale - current;
  if (std::fabs(m_tmpDelta) <= EPSILON)
  {
    Platform::Time::SetTimeScale(m_targetTimeScale);
    return;
  }
  // Unscaled time keeps the change moving even at scale 0, and the cap at 1 prevents overshoot on
  // a long frame. Going from 1 to 0 at speed 1 with 0.1 s frames gives 0.9, then 0.81.
  m_tmpMultiplier = std::min(m_changeSpeed * Platform::Time::unscaledDeltaTime(), 1.0F);
  Platform::Time::SetTimeScale(current + m_tmpDelta * m_tmpMultiplier);
}
}  // namespace Morvel
