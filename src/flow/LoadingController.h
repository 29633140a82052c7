#pragma once
// LoadingController: the loading screen. While it is on screen GlobalEvents::OnLoading
// says true; when it has gone, false. No ePopup value refers to it: whoever loads shows
// it directly.

#include "flow/Popup.h"

namespace Morvel
{
class LoadingController : public Popup
{
 protected:
  void DeclareButtonActions() override {}
  void Shown() override;
  void Hidden() override;
};
}  // namespace Morvel
