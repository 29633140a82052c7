#pragma once
// RateAppHelpers: asking the platform's store-review question, within the limits the
// SDK keeps (switched off by the player, requests left this year, time since the last).

namespace Morvel
{
class RateAppHelpers
{
 public:
  // True when the request was made.
  static bool ShowRateAppDialogIfPossible();
};
}  // namespace Morvel
