/*
 * Looks up a podium stand by its number, counting from 1 rather than 0.
 */
#include "race/finale/Podium.h"

namespace Morvel
{
Platform::Transform* Podium::GetPlace(int _place) const
{
  switch (_place)
  {
    case 1:
      return Place_1.Get();
    case 2:
      return Place_2.Get();
    case 3:
      return Place_3.Get();
    default:
      return nullptr;
  }
}
}  // namespace Morvel
