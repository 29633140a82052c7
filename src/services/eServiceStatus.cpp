/*
 * Gives the name of a service status through a switch, with "None" for values outside the enum.
 */
#include "services/eServiceStatus.h"

namespace Morvel
{
const char* ToString(eServiceStatus _value)
{
  switch (_value)
  {
    case eServiceStatus::None:
      return "None";
    case eServiceStatus::Initialised:
      return "Initialised";
    case eServiceStatus::Allowed:
      return "Allowed";
    case eServiceStatus::Enabled:
      return "Enabled";
  }
  return "None";
}
}  // namespace Morvel
