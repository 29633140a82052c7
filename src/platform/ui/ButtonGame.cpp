#include "platform/ui/ButtonGame.h"

namespace Platform
{
void ButtonGame::OnPointerDown(const PointerEventData& _event)
{
  Button::OnPointerDown(_event);
  if (IsInteractable())
  {
    onDown.Invoke();
  }
}

void ButtonGame::OnPointerUp(const PointerEventData& _event)
{
  // A press that went down while interactable always reports its release, so a held
  // state never sticks when the button is switched off under the finger.
  const bool wasPressed = IsPressed();
  Button::OnPointerUp(_event);
  if (wasPressed || IsInteractable())
  {
    onUp.Invoke();
  }
}
}  // namespace Platform
