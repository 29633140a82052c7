/*
 * Wires the quit question's two buttons to the pause manager, which carries out the choice; the
 * manager is looked up when an action runs, so with none present the action does nothing.
 */
#include "flow/UI_PopupQuit.h"

#include "flow/SingletonPauseManager.h"
#include "platform/ui/Button.h"

namespace Morvel
{
void UI_PopupQuit::DeclareButtonActions()
{
  RegisterButtonAction(
      Widget<Platform::Button>("Quit"),
      []
      {
        if (SingletonPauseManager* pause = Singleton<SingletonPauseManager>::TryGet())
        {
          pause->QuitGame();
        }
      },
      false);
  RegisterButtonAction(
      Widget<Platform::Button>("Stay"),
      []
      {
        if (SingletonPauseManager* pause = Singleton<SingletonPauseManager>::TryGet())
        {
          pause->StayInGame();
        }
      },
      false);
}
}  // namespace Morvel
