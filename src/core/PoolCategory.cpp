/*
 * Turns a pool category into its name for text; a value that matches no case leaves the switch and
 * reads "Unknown".
 */
#include "core/ePoolCategory.h"

namespace Morvel
{
const char* ToString(ePoolCategory _value)
{
  switch (_value)
  {
    case ePoolCategory::Default:
      return "Default";
    case ePoolCategory::Coin:
      return "Coin";
    case ePoolCategory::Splat:
      return "Splat";
    case ePoolCategory::CannonBallTrajectory:
      return "CannonBallTrajectory";
    case ePoolCategory::CannonBall:
      return "CannonBall";
  }
  return "Unknown";
}
}  // namespace Morvel
