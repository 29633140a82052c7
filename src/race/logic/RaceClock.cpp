/*
 * Counts the race down and turns the cannon occupant's time into points, both frame by frame in
 * Advance.
 */
#include "race/logic/RaceClock.h"

#include <cmath>

namespace Morvel
{
void RaceClock::Start(float _seconds)
{
  m_running = true;
  m_currentTimer = _seconds;
}

RaceClock::Tick RaceClock::Advance(float _deltaTime, bool _cannonOccupied)
{
  Tick tick;
  if (!m_running)
  {
    return tick;
  }
  m_currentTimer -= _deltaTime;
  // A timer at exactly 0 still runs; the frame that takes it below 0 expires the clock and earns
  // no points.
  if (m_currentTimer < 0.0F)
  {
    m_running = false;
    m_currentTimer = 0.0F;
    tick.Expired = true;
    return tick;
  }
  if (_cannonOccupied)
  {
    m_cannonCarTimer += _deltaTime;
    if (m_cannonCarTimer >= 1.0F)
    {
      // A long frame can pay several points: 0.7 s plus 1.6 s gives 2 and leaves 0.3.
      const float whole = std::floor(m_cannonCarTimer);
      tick.Points = static_cast<int>(whole);
      m_cannonCarTimer -= whole;
    }
  }
  return tick;
}
}  // namespace Morvel
