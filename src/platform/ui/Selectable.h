#pragma once
// Selectable: the base of the elements a player operates (buttons, toggles, text
// fields). It is interactable when its own flag is set and every canvas group above
// allows interaction; it tracks whether a pointer holds it down.

#include "platform/runtime/Component.h"
#include "platform/ui/IPointerHandlers.h"

namespace Platform
{
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler
{
 public:
  bool interactable() const { return m_interactable; }
  void SetInteractable(bool _interactable) { m_interactable = _interactable; }
  // Active, enabled, interactable and allowed by the canvas groups.
  bool IsInteractable() const;
  bool IsPressed() const { return m_pressed; }

  void OnPointerDown(const PointerEventData& _event) override;
  void OnPointerUp(const PointerEventData& _event) override;
  void OnDisable() override { m_pressed = false; }
  // The event system's selection (keyboard focus) moved to or away from this element.
  virtual void OnSelect() {}
  virtual void OnDeselect() {}

 private:
  bool m_interactable = true;
  bool m_pressed = false;
};
}  // namespace Platform
