#pragma once
// LevelTypeDefinition: one entry of the level table. Levels cycle through the table
// forever; the scene is what the flow manager loads, the thumbnail what the level-end
// screen shows. The three numbers only label the table for whoever edits it.

#include <string>

#include "data/eScenes.h"

namespace Morvel
{
struct LevelTypeDefinition
{
  eScenes Scene = eScenes::NONE;
  int LevelNum = 0;
  int LevelTypeNum = 0;
  int SubLevelNum = 0;
  std::string Thumbnail;  // resource path of the picture
};
}  // namespace Morvel
