#pragma once
// The statuses of a race car and whether physics moves its sphere in each. A car that
// waits on the start line, sits on the cannon or stands on the podium is kinematic: it
// stays where the race manager put it.

#include <string_view>

namespace Morvel
{
enum class ePlayerCarStatus
{
  None = 0,
  Ready = 1,
  Invincible = 2,
  Playing = 3,
  Cannon = 4,
  Podium = 5,
  Hit = 6
};

class PlayerCarStatusTable
{
 public:
  static bool IsKinematic(ePlayerCarStatus _status);
  static std::string_view Name(ePlayerCarStatus _status);
};
}  // namespace Morvel
