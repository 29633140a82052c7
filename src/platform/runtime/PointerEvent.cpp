/*
 * Gives each pointer phase a constant text, and "Unknown" for a value outside the three
 * enumerators.
 */
#include "platform/runtime/PointerEvent.h"

namespace Platform
{
const char* ToString(PointerEvent::ePhase _phase)
{
  switch (_phase)
  {
    case PointerEvent::ePhase::Down:
      return "Down";
    case PointerEvent::ePhase::Drag:
      return "Drag";
    case PointerEvent::ePhase::Up:
      return "Up";
  }
  return "Unknown";
}
}  // namespace Platform
