#include "platform/ui/Button.h"

namespace Platform
{
void Button::OnPointerClick(const PointerEventData& /*_event*/) { Press(); }

bool Button::Press()
{
  if (!IsInteractable())
  {
    return false;
  }
  onClick.Invoke();
  return true;
}
}  // namespace Platform
