/*
 * Lists the scenes by identifier and name for the scene loader, and registers their builders with
 * the engine. Configure copies the table into the loader, while RegisterAll names the boot and
 * menu scenes itself and leaves the levels to LevelScene. Only the name strings tie the two sides
 * together, so a new scene needs both an entry and a builder.
 */
#include "game/scenes/SceneTable.h"

#include <array>

#include "flow/SingletonSceneLoader.h"
#include "game/scenes/BootstrapScene.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/MenuScenes.h"
#include "platform/runtime/SceneManager.h"

namespace Morvel
{
namespace
{
constexpr std::array<SceneTable::Entry, 10> ENTRIES = {{
    {eScenes::Bootstrap, "Bootstrap", false},
    {eScenes::Inventory, "Inventory", false},
    {eScenes::TOS, "TOS", false},
    {eScenes::Store, "Store", false},
    {eScenes::Level01, "Level01", false},
    {eScenes::Level02, "Level02", false},
    {eScenes::Level03, "Level03", false},
    {eScenes::Level04, "Level04", false},
    {eScenes::Level05, "Level05", false},
    {eScenes::Level06, "Level06", false},
}};
}  // namespace

std::span<const SceneTable::Entry> SceneTable::Entries() { return ENTRIES; }

void SceneTable::RegisterAll(Platform::SceneManager& _scenes, BootSettings _settings)
{
  // The settings are captured by value because the builder can run after this call has returned.
  // SaveFileSystem is copied as a bare pointer, so its object must still exist then.
  _scenes.RegisterScene("Bootstrap",
                        [_settings](Platform::Scene& _scene) { BootstrapScene::Build(_scene, _settings); });
  _scenes.RegisterScene("Inventory", &MenuScenes::BuildInventory);
  _scenes.RegisterScene("TOS", &MenuScenes::BuildTOS);
  _scenes.RegisterScene("Store", &MenuScenes::BuildStore);
  LevelScene::RegisterAll(_scenes);
}

void SceneTable::Configure(SingletonSceneLoader& _loader)
{
  for (const Entry& entry : ENTRIES)
  {
    _loader.AddSceneData(entry.Scene, entry.Name, entry.LoadAtStart);
  }
}
}  // namespace Morvel
