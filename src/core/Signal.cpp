/*
 * Gives a registration type its name for text; a value that matches no case reads "Unknown".
 */
#include "core/Signal.h"

namespace Morvel
{
const char* ToString(eSignalRegistrationType _value)
{
  switch (_value)
  {
    case eSignalRegistrationType::Normal:
      return "Normal";
    case eSignalRegistrationType::ClearOnInvocation:
      return "ClearOnInvocation";
  }
  return "Unknown";
}
}  // namespace Morvel
