#include "flow/UI_PopupPause.h"

#include "flow/SingletonPauseManager.h"
#include "platform/ui/Button.h"

namespace Morvel
{
namespace
{
// Each button asks the pause manager, if there is one, to do its part.
template <void (SingletonPauseManager::*Action)()>
void Ask()
{
  if (SingletonPauseManager* pause = Singleton<SingletonPauseManager>::TryGet())
  {
    (pause->*Action)();
  }
}
}  // namespace

void UI_PopupPause::DeclareButtonActions()
{
  // Resume hides the screen itself; the others go where the manager sends them.
  RegisterButtonAction(Widget<Platform::Button>("Resume"), &Ask<&SingletonPauseManager::Resume>, false);
  RegisterButtonAction(Widget<Platform::Button>("Restart"), &Ask<&SingletonPauseManager::Restart>, false);
  RegisterButtonAction(Widget<Platform::Button>("Settings"), &Ask<&SingletonPauseManager::OpenSettings>, false);
  RegisterButtonAction(Widget<Platform::Button>("Quit"), &Ask<&SingletonPauseManager::QuitToStartScreen>, false);
}
}  // namespace Morvel
