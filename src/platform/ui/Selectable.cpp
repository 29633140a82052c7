/*
 * Combines the element's own flag, its active state and its canvas groups into one answer, which
 * also decides whether a press registers.
 */
#include "platform/ui/Selectable.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace Platform
{
bool Selectable::IsInteractable() const
{
  return m_interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

// Pressing a blocked element stores false.
void Selectable::OnPointerDown(const PointerEventData& /*_event*/) { m_pressed = IsInteractable(); }

void Selectable::OnPointerUp(const PointerEventData& /*_event*/) { m_pressed = false; }
}  // namespace Platform
