#pragma once
// Button: raises onClick when a pointer goes down and up on it while it is
// interactable. Press() raises it from code (the back key pressing a screen's back button).

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Platform
{
class Button : public Selectable, public IPointerClickHandler
{
 public:
  UIEvent<> onClick;

  void OnPointerClick(const PointerEventData& _event) override;
  // Raises onClick when the button is interactable; true when it did.
  bool Press();
};
}  // namespace Platform
