/*
 * Broadcasts on OnLoading when the popup has appeared and when it has gone.
 */
#include "flow/LoadingController.h"

#include "core/GlobalEvents.h"

namespace Morvel
{
void LoadingController::Shown() { GlobalEvents::OnLoading.Invoke(true); }

void LoadingController::Hidden() { GlobalEvents::OnLoading.Invoke(false); }
}  // namespace Morvel
