#include "game/scenes/BootstrapScene.h"

#include "core/GlobalPool.h"
#include "core/SingletonConsoleLogger.h"
#include "core/SingletonCoroutineExecutor.h"
#include "core/SingletonTimeManager.h"
#include "data/SingletonGamePlayerSave.h"
#include "data/SingletonGameStats.h"
#include "flow/SingletonFlowManager.h"
#include "flow/SingletonSceneLoader.h"
#include "game/GameBoot.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/SceneTable.h"
#include "platform/runtime/Runtime.h"
#include "race/SingletonGameSettings.h"

namespace Morvel
{
namespace
{
template <class T, class... Args>
T* AddManager(Platform::Scene& _scene, const char* _name, Args&&... _args)
{
  T* manager = _scene.CreateGameObject(_name).AddComponent<T>(std::forward<Args>(_args)...);
  manager->SetInstantiationType(Instantiation::Persistent);
  return manager;
}
}  // namespace

void BootstrapScene::Build(Platform::Scene& _scene, const SceneTable::BootSettings& _settings)
{
  AddManager<SingletonConsoleLogger>(_scene, "ConsoleLogger");
  AddManager<SingletonCoroutineExecutor>(_scene, "CoroutineExecutor");
  AddManager<SingletonTimeManager>(_scene, "TimeManager");
  auto* save = AddManager<SingletonGamePlayerSave>(_scene, "PlayerSave");
  if (_settings.SaveFileSystem != nullptr)
  {
    save->SetFileSystem(_settings.SaveFileSystem);
  }
  AddManager<SingletonGameSettings>(_scene, "GameSettings");
  AddManager<SingletonGameStats>(_scene, "GameStats");
  AddManager<GlobalPool>(_scene, "GlobalPool", LevelScene::RacePools());
  AddManager<SingletonFlowManager>(_scene, "FlowManager");
  SceneTable::Configure(*AddManager<SingletonSceneLoader>(_scene, "SceneLoader"));
  if (_settings.Services)
  {
    GameBoot::AddServices(_scene, _settings.ReCheckRegionIfNotInEEA);
  }
}
}  // namespace Morvel
