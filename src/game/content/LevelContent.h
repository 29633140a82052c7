#pragma once
// LevelContent: keeps a built level's definition alive for as long as its scene, since
// the level's objects were made from (and refer to) its records.

#include "platform/runtime/Component.h"
#include "race/level/LevelBuilder.h"
#include "race/level/LevelDefinition.h"

namespace Morvel
{
class LevelContent final : public Platform::Component
{
 public:
  LevelDefinition Definition;
  BuiltLevel Built;
};
}  // namespace Morvel
