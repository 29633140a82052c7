#pragma once
// InactivityTracker: a plain object each car (and the cannon) owns to notice a player
// who stopped pressing; it raises OnSignalGamePlayerInactive(true) once after
// InactivityTimer seconds and OnSignalGamePlayerInactive(false) once on the next press.

#include "race/logic/InactivityCountdown.h"

namespace Morvel
{
class InactivityTracker : public InactivityCountdown
{
 public:
  // One frame with the press state; the frame time is the game's DeltaTime.
  void Update(bool _isActive);
  // Computer cars always press, so their trackers are simply switched off.
  bool Enabled = true;
};
}  // namespace Morvel
