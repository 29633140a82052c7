#pragma once
// MobileController: an on-screen controller: movement values and buttons, with signals
// when a button goes down or up.

#include "controls/eButton.h"
#include "core/Signal.h"
#include "platform/runtime/Component.h"

namespace Morvel
{
class MobileController : public Platform::Component
{
 public:
  Signal<eButton> OnSignalButtonDown;
  Signal<eButton> OnSignalButtonUp;

  virtual float GetMovementHorizontal() = 0;
  virtual float GetMovementVertical() = 0;
  virtual bool GetButtonPressed(eButton _button) = 0;
};
}  // namespace Morvel
