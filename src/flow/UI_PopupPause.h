#pragma once
// UI_PopupPause: the pause screen over a frozen race: Resume, Restart the race, Settings
// and Quit to the start screen, each handed to the pause manager, which owns the pause.

#include "flow/Popup.h"

namespace Morvel
{
class UI_PopupPause : public Popup
{
 public:
  static constexpr const char* SCREEN = "screens/pause";

 protected:
  void DeclareButtonActions() override;
  void Shown() override {}
  void Hidden() override {}
};
}  // namespace Morvel
