/*
 * Maps a finishing place to its transform; a wrong number and an unwired place meet in one null
 * check, so both are logged and callers must handle null.
 */
#include "race/cannon/Podium.h"

#include <fmt/format.h>

#include "core/DebugUtils.h"

namespace Morvel
{
Platform::Transform* Podium::GetPlace(int _place) const
{
  Platform::Transform* place = nullptr;
  switch (_place)
  {
    case 1:
      place = Place_1.Get();
      break;
    case 2:
      place = Place_2.Get();
      break;
    case 3:
      place = Place_3.Get();
      break;
    default:
      break;
  }
  if (place == nullptr)
  {
    DebugUtils::LogError(fmt::format("[{0}] Podium has no place {1}", GetName(), _place));
  }
  return place;
}
}  // namespace Morvel
