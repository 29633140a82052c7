#pragma once
// Podium: the three places where the race's best three cars stand at the end, first in
// the middle. Placed by the race manager under the level's podium spawn point.

#include "platform/runtime/Runtime.h"

namespace Morvel
{
class Podium : public Platform::Component
{
 public:
  static constexpr int NUM_PLACES = 3;

  Platform::Ref<Platform::Transform> Place_1;
  Platform::Ref<Platform::Transform> Place_2;
  Platform::Ref<Platform::Transform> Place_3;

  // The transform of place _place (1 to 3); none, reported, for any other number or a
  // place the template did not wire.
  Platform::Transform* GetPlace(int _place) const;
};
}  // namespace Morvel
