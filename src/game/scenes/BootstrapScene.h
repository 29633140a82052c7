#pragma once
// BootstrapScene: the first scene of the game. It holds the managers that live for the
// whole run, each on its own object and marked to survive every scene change: the
// console logger, the routine host, the time manager, the save owner, the game settings,
// the race statistics, the pool of race objects, the popup manager with the game canvas,
// the background popup and the darkening panel, the flow manager and the scene loader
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
  // The screens' canvas draws over every scene's own interface.
  static constexpr int GAME_CANVAS_ORDER = 10;
  static constexpr const char* BACKGROUND_SCREEN = "screens/background";
  static constexpr float DARKENING_SPEED = 2.5F;  // alpha per second: 0.4 s to dark

  static void Build(Platform::Scene& _scene, const SceneTable::BootSettings& _settings);
};
}  // namespace Morvel
