#pragma once
// SpawnPoint: a marker the race manager reads when it sets a level up. Cars, the cannon
// and the podium are placed as children of their point.

#include "platform/runtime/Component.h"
#include "race/SpawnPointType.h"

namespace Morvel
{
class SpawnPoint final : public Platform::Component
{
 public:
  eSpawnPointType SpawnPointType = eSpawnPointType::None;
};
}  // namespace Morvel
