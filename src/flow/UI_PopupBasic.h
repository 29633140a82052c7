#pragma once
// UI_PopupBasic: a popup that is only its layout: no actions of its own, nothing to do
// when shown or hidden (its close button, if the screen file names one, still closes it).

#include "flow/Popup.h"

namespace Morvel
{
class UI_PopupBasic : public Popup
{
 protected:
  void DeclareButtonActions() override {}
  void Shown() override {}
  void Hidden() override {}
};
}  // namespace Morvel
