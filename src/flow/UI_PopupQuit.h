#pragma once
// UI_PopupQuit: the question on the start screen before the game is left: Quit ends the
// game, Keep playing takes the question away.

#include "flow/Popup.h"

namespace Morvel
{
class UI_PopupQuit : public Popup
{
 public:
  static constexpr const char* SCREEN = "screens/quit";

 protected:
  void DeclareButtonActions() override;
  void Shown() override {}
  void Hidden() override {}
};
}  // namespace Morvel
