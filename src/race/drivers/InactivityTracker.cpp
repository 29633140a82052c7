/*
 * Feeds the game's frame time to the inherited countdown and broadcasts its report on the frames
 * that have one.
 */
#include "race/drivers/InactivityTracker.h"

#include "core/GlobalEvents.h"
#include "core/SingletonTimeManager.h"

namespace Morvel
{
void InactivityTracker::Update(bool _isActive)
{
  if (!Enabled)
  {
    // The countdown gets no time while disabled, so it stands still.
    return;
  }
  if (const auto report = InactivityCountdown::Update(_isActive, SingletonTimeManager::DeltaTime()))
  {
    GlobalEvents::OnSignalGamePlayerInactive.Invoke(*report);
  }
}
}  // namespace Morvel
