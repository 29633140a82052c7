#pragma once
// ButtonGame: a button that also reports the press itself: onDown when a pointer goes
// down on it and onUp when that pointer is released, each after the button's own
// handling and only while it is interactable (a held game button, like jump).

#include "platform/ui/Button.h"

namespace Platform
{
class ButtonGame final : public Button
{
 public:
  UIEvent<> onDown;
  UIEvent<> onUp;

  void OnPointerDown(const PointerEventData& _event) override;
  void OnPointerUp(const PointerEventData& _event) override;
};
}  // namespace Platform
