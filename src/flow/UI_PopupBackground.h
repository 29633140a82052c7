#pragma once
// UI_PopupBackground: the screen behind every other screen, shown by the popup manager
// when it wakes, before any other scene has loaded. It declares no actions of its own.

#include "flow/Popup.h"

namespace Morvel
{
class UI_PopupBackground : public Popup
{
 protected:
  void DeclareButtonActions() override {}
  void Shown() override {}
  void Hidden() override {}
};
}  // namespace Morvel
