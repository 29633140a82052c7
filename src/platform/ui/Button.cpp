/*
 * Gives pointer clicks and calls from code one path through Press, which notifies the current
 * engine's UISystem, if there is one, before the button's own listeners.
 */
#include "platform/ui/Button.h"

#include "platform/runtime/Engine.h"
#include "platform/ui/UISystem.h"

namespace Platform
{
void Button::OnPointerClick(const PointerEventData& /*_event*/) { Press(); }

bool Button::Press()
{
  if (!IsInteractable())
  {
    return false;
  }
  if (Engine* engine = Engine::TryCurrent())
  {
    if (UISystem* system = engine->GetSystem<UISystem>())
    {
      system->onButtonPressed.Invoke(*this);
    }
  }
  onClick.Invoke();
  return true;
}
}  // namespace Platform
