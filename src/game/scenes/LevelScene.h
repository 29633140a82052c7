#pragma once
// LevelScene: builds a race level's scene from its level file: the road and everything
// on it, the race's managers wired to it (race manager with the sub-level looks, car
// factory, names, weather, road, the pool of cannon balls unless the boot scene's pool
// is there) and the touch controls.
// Scenes are registered under the names the level table uses ("Level01").

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Pool.h"

namespace Platform
{
class Scene;
class SceneManager;
}  // namespace Platform

namespace Morvel
{
class LevelScene
{
 public:
  // The template of car previews in the screens (CarModelUI).
  static constexpr const char* CAR_UI_TEMPLATE = "race/prefabs/car_ui";

  // Registers the templates and every level scene that has a level file.
  static void RegisterAll(Platform::SceneManager& _scenes);
  // Builds level _levelFile ("level01") into _scene; false (reported) when its file is bad.
  static bool Build(Platform::Scene& _scene, const std::string& _levelFile);
  // The level file of a level scene ("Level01" -> "level01"); none for another scene.
  static std::optional<std::string> LevelFileOf(std::string_view _scene);
  // The pools a race draws from (cannon balls of every kind, path dots, splats, coins);
  // the templates must be registered.
  static std::vector<Pool> RacePools();
};
}  // namespace Morvel
