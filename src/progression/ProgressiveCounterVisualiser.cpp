/*
 * Keeps an integer target beside a fractional shown value and moves the second towards the first
 * as time is fed in.
 */
#include "progression/ProgressiveCounterVisualiser.h"

#include <algorithm>
#include <cmath>

namespace Morvel
{
bool ProgressiveCounterVisualiser::SetScore(int _score, bool _force)
{
  m_score = _score;
  // While counting is on, only the target changes here; Update does the walking.
  if (m_countingEnabled && !_force)
  {
    return false;
  }
  const bool changed = ScoreCounter() != _score;
  m_scoreCounter = static_cast<float>(_score);
  return changed;
}

bool ProgressiveCounterVisualiser::Update(float _dt)
{
  if (!m_countingEnabled || ScoreCounter() == m_score)
  {
    return false;
  }
  m_timer -= _dt;
  if (m_timer > 0.0F)
  {
    return false;
  }
  // Added, not assigned, so lateness carries over: a timer at -0.05 with a gap of 0.2 waits 0.15.
  m_timer += m_updateTimeGap;
  const float distance = static_cast<float>(m_score) - m_scoreCounter;
  // At speed 0.05, a distance of 100 steps by 5, while 10 would give 0.5 and is raised to 1.
  const float step = std::max(std::fabs(distance) * m_countingSpeed, 1.0F);
  m_scoreCounter += distance < 0.0F ? -step : step;
  // Never past the target: a last step of at least 1 may be longer than what was left.
  if ((distance > 0.0F && m_scoreCounter > static_cast<float>(m_score)) ||
      (distance < 0.0F && m_scoreCounter < static_cast<float>(m_score)))
  {
    m_scoreCounter = static_cast<float>(m_score);
  }
  // Compares the truncated value: counting down to 10, a counter at 10.4 has already arrived.
  if (ScoreCounter() == m_score)
  {
    m_timer = 0.0F;
  }
  return true;
}

void ProgressiveCounterVisualiser::ResetScore()
{
  m_score = 0;
  m_scoreCounter = 0.0F;
  m_timer = 0.0F;
}
}  // namespace Morvel
