/*
 * Registers each screen class with PopupTemplates under the path in its SCREEN constant and hands
 * the prefab that comes back to the popup manager under an ePopup value, with one Add call for
 * each pair.
 */
#include "game/scenes/GameScreens.h"

#include "flow/PopupTemplates.h"
#include "flow/SingletonPopupManager.h"
#include "flow/UI_PopupPause.h"
#include "flow/UI_PopupQuit.h"
#include "progression/UI_PopupInventory.h"
#include "progression/UI_PopupProgress.h"
#include "progression/UI_PopupStore.h"
#include "race/screens/UI_PopupGameplay.h"
#include "race/screens/UI_PopupPlay.h"
#include "race/screens/UI_PopupStartFromLauncher.h"
#include "services/UI_PopupPrivacy.h"
#include "services/UI_PopupTerms.h"

namespace Morvel
{
namespace
{
template <class T>
void Add(SingletonPopupManager& _manager, ePopup _type)
{
  // A null result skips AddDefinition, so the manager gets no definition for that value from here,
  // and the Add calls that follow still run.
  if (const Platform::Prefab* screen = PopupTemplates::Register<T>(T::SCREEN))
  {
    _manager.AddDefinition(_type, *screen);
  }
}
}  // namespace

void GameScreens::AddTo(SingletonPopupManager& _manager)
{
  // A new screen needs its own line here, pairing its class with its ePopup value.
  Add<UI_PopupTerms>(_manager, ePopup::Terms);
  Add<UI_PopupPrivacy>(_manager, ePopup::Privacy);
  Add<UI_PopupPlay>(_manager, ePopup::PressPlayToStart);
  Add<UI_PopupStartFromLauncher>(_manager, ePopup::StartFromLauncher);
  Add<UI_PopupGameplay>(_manager, ePopup::Gameplay);
  Add<UI_PopupProgress>(_manager, ePopup::Progress);
  Add<UI_PopupStore>(_manager, ePopup::Store);
  Add<UI_PopupInventory>(_manager, ePopup::Inventory);
  Add<UI_PopupPause>(_manager, ePopup::Pause);
  Add<UI_PopupQuit>(_manager, ePopup::QuitQuestion);
}
}  // namespace Morvel
