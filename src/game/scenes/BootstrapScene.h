#pragma once
// BootstrapScene: the first scene of the game. It holds the managers that live for the
// whole run, each on its own object and marked to survive every scene change: the
// console logger, the routine host, the time manager, the save owner, the game settings,
// the race statistics, the pool of race objects, the flow manager and the scene loader
// with the game's scene table. They wake in that order, so the save file is loaded and
// the settings are read before anything that reads them starts. With the services, their
// objects follow (GameBoot::AddServices), and their start-up runs in the start steps.

namespace Platform
{
class Scene;
}  // namespace Platform

#include "game/scenes/SceneTable.h"

namespace Morvel
{

class BootstrapScene
{
 public:
  static void Build(Platform::Scene& _scene, const SceneTable::BootSettings& _settings);
};
}  // namespace Morvel
