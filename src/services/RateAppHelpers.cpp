/*
 * Asks for a store rating only when an SDK is present, requests are not disabled, some remain this
 * year and the SDK says it can ask now.
 */
#include "services/RateAppHelpers.h"

#include <chrono>

#include "core/DebugUtils.h"
#include "data/DateTime.h"
#include "platform/sdk/IMobileServicesSdk.h"

namespace Morvel
{
bool RateAppHelpers::ShowRateAppDialogIfPossible()
{
  Platform::IMobileServicesSdk* sdk = Platform::IMobileServicesSdk::Current();
  if (sdk == nullptr || sdk->IsRatingRequestDisabled() || sdk->GetThisYearRemainingRequests() <= 0 ||
      !sdk->CanRequestRating())
  {
    return false;
  }
  const std::optional<int64_t> last = sdk->GetLastRequestTimeUtc();
  // Without an earlier request this is a default DateTime; it only feeds the log line and plays no
  // part in the decision.
  const DateTime lastTime =
      last ? DateTime::FromTimePoint(std::chrono::system_clock::time_point(std::chrono::seconds(*last))) : DateTime();
  DebugUtils::Log("Attempting to show Rate App Dialog (last request: " + lastTime.ToCompactString() + ", " +
                      "remaining: " + std::to_string(sdk->GetThisYearRemainingRequests()) + ")",
                  "RateApp");
  sdk->RequestRating();
  return true;
}
}  // namespace Morvel
