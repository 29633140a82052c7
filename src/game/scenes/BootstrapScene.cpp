/*
 * Fills the boot scene with the managers that outlive it, each on an object of its own. Build adds
 * them in a fixed order: logging, coroutines and time first, then the save, settings, statistics,
 * vibration and pools, then the screens, and last flow, pause and scene loading. AddScreens sets
 * up the popup manager through its public fields, so the canvas, background and darkening panel
 * are ready before the flow manager is added. Services come at the end, and only if the settings
 * ask for them.
 */
#include "game/scenes/BootstrapScene.h"

#include "core/GlobalPool.h"
#include "core/SingletonConsoleLogger.h"
#include "core/SingletonCoroutineExecutor.h"
#include "core/SingletonTimeManager.h"
#include "data/SingletonGamePlayerSave.h"
#include "data/SingletonGameStats.h"
#include "flow/PopupTemplates.h"
#include "flow/SingletonFlowManager.h"
#include "flow/SingletonPauseManager.h"
#include "flow/SingletonPopupManager.h"
#include "flow/SingletonSceneLoader.h"
#include "flow/UI_PopupBackground.h"
#include "game/GameBoot.h"
#include "game/scenes/GameScreens.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/SceneTable.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/kit/UIIcons.h"
#include "platform/ui/kit/UIKit.h"
#include "race/SingletonGameSettings.h"
#include "race/SingletonVibrationManager.h"

namespace Morvel
{
namespace
{
// Extra arguments are passed on to AddComponent. Marking the manager persistent here means that
// none added through this helper can miss it, and the returned pointer allows further setup.
template <class T, class... Args>
T* AddManager(Platform::Scene& _scene, const char* _name, Args&&... _args)
{
  T* manager = _scene.CreateGameObject(_name).AddComponent<T>(std::forward<Args>(_args)...);
  manager->SetInstantiationType(Instantiation::Persistent);
  return manager;
}
// The popup manager with the game canvas under it (so both survive every scene change),
// the background popup first on the canvas and the darkening panel, faded out.
void AddScreens(Platform::Scene& _scene)
{
  Platform::UIIcons::RegisterAll();
  auto* manager = AddManager<SingletonPopupManager>(_scene, "PopupManager");
  Platform::GameObject* canvasObject = Platform::GameObject::Create("GameCanvas", &manager->transform());
  canvasObject->AddComponent<Platform::RectTransform>();
  auto* canvas = canvasObject->AddComponent<Platform::Canvas>();
  canvas->SetSortingOrder(BootstrapScene::GAME_CANVAS_ORDER);
  manager->m_gameCanvas = &canvas->rectTransform();

  // If no background could be built, both the definition and the manager's background setting are
  // left alone and the other screens are still added.
  if (auto* background =
          PopupTemplates::BuildInScene<UI_PopupBackground>(canvas->rectTransform(), BootstrapScene::BACKGROUND_SCREEN))
  {
    manager->AddDefinition(ePopup::Background, background);
    manager->m_bakgroundPopup = ePopup::Background;
  }
  GameScreens::AddTo(*manager);

  Platform::RectTransform* panel = Platform::RectTransform::Create("DarkeningPanel", &canvas->rectTransform());
  Platform::UIKit::SetInsets(*panel, 0.0F, 0.0F, 0.0F, 0.0F);
  panel->gameObject().AddComponent<Platform::Image>()->SetColor(Platform::UITheme::Current().Colour("Overlay"));
  auto* group = panel->gameObject().AddComponent<Platform::CanvasGroup>();
  // The panel starts transparent, lets clicks through to what lies beneath and is inactive. The
  // manager receives its group and speed to work it from there.
  group->SetAlpha(0.0F);
  group->SetBlocksRaycasts(false);
  panel->gameObject().SetActive(false);
  manager->m_darkeningPanel = group;
  manager->m_darkeningSpeed = BootstrapScene::DARKENING_SPEED;
}
}  // namespace

void BootstrapScene::Build(Platform::Scene& _scene, const SceneTable::BootSettings& _settings)
{
  AddManager<SingletonConsoleLogger>(_scene, "ConsoleLogger");
  AddManager<SingletonCoroutineExecutor>(_scene, "CoroutineExecutor");
  AddManager<SingletonTimeManager>(_scene, "TimeManager");
  auto* save = AddManager<SingletonGamePlayerSave>(_scene, "PlayerSave");
  // With no file system in the settings the save keeps the one it has. The choice is made before
  // any later manager is added, so those find the save already set up.
  if (_settings.SaveFileSystem != nullptr)
  {
    save->SetFileSystem(_settings.SaveFileSystem);
  }
  AddManager<SingletonGameSettings>(_scene, "GameSettings");
  AddManager<SingletonGameStats>(_scene, "GameStats");
  AddManager<SingletonVibrationManager>(_scene, "VibrationManager");
  // The pool is given the race's own list of pools here, at boot, and not by each level.
  AddManager<GlobalPool>(_scene, "GlobalPool", LevelScene::RacePools());
  AddScreens(_scene);
  AddManager<SingletonFlowManager>(_scene, "FlowManager");
  AddManager<SingletonPauseManager>(_scene, "PauseManager");
  SceneTable::Configure(*AddManager<SingletonSceneLoader>(_scene, "SceneLoader"));
  if (_settings.Services)
  {
    GameBoot::AddServices(_scene, _settings.ReCheckRegionIfNotInEEA);
  }
}
}  // namespace Morvel
