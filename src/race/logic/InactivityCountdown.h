#pragma once
// InactivityCountdown: notices a player who stopped pressing. After InactivityTimer
// seconds without a press it reports inactivity once; the next press reports activity
// again, once. The owner raises the reports as the game's inactivity signal.

#include <optional>

namespace Morvel
{
class InactivityCountdown
{
 public:
  float InactivityTimer = 2.0F;
  float CurrentInactivityTimer = 0.0F;
  bool InactivityTimerTracking = false;
  bool EventTriggered = false;

  // One frame: returns true when inactivity is to be reported now, false when activity
  // is (after an inactivity report), nothing otherwise.
  std::optional<bool> Update(bool _isActive, float _deltaTime);
};
}  // namespace Morvel
