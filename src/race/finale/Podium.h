#pragma once
// Podium: the three places the winners' cars stand on when the race ends.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"

namespace Morvel
{
class Podium final : public Platform::Component
{
 public:
  Platform::Ref<Platform::Transform> Place_1;
  Platform::Ref<Platform::Transform> Place_2;
  Platform::Ref<Platform::Transform> Place_3;

  // Place 1, 2 or 3; none for any other number.
  Platform::Transform* GetPlace(int _place) const;
};
}  // namespace Morvel
