/*
 * Runs a countdown while the player is inactive and reports each change of state once;
 * EventTriggered remembers which report went out last.
 */
#include "race/logic/InactivityCountdown.h"

namespace Morvel
{
std::optional<bool> InactivityCountdown::Update(bool _isActive, float _deltaTime)
{
  if (_isActive)
  {
    InactivityTimerTracking = false;
    // Read before the flag is cleared, since only a reported inactivity needs its counterpart.
    const bool wasReported = EventTriggered;
    EventTriggered = false;
    return wasReported ? std::optional<bool>(false) : std::nullopt;
  }
  if (EventTriggered)
  {
    return std::nullopt;
  }
  if (!InactivityTimerTracking)
  {
    InactivityTimerTracking = true;
    // Reloaded at each new start, so a short press restores the full wait.
    CurrentInactivityTimer = InactivityTimer;
  }
  // The frame that starts the countdown counts too.
  CurrentInactivityTimer -= _deltaTime;
  if (CurrentInactivityTimer <= 0.0F)
  {
    CurrentInactivityTimer = 0.0F;
    EventTriggered = true;
    return true;
  }
  return std::nullopt;
}
}  // namespace Morvel
