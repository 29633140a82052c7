#pragma once
// UI_PopupStartFromLauncher: the offer to start the race sitting on the cannon, for a
// rewarded advert. OK shows the advert and starts from the cannon once it was watched
// to the end; Exit starts normally. Without an advert ready the offer closes itself and
// the race starts normally (after OK: from the cannon all the same), so it never blocks
// a start.

#include "flow/Popup.h"

namespace Morvel
{
class UI_PopupStartFromLauncher : public Popup
{
 public:
  static constexpr const char* SCREEN = "screens/start_from_launcher";

  void Awake() override;

 protected:
  void DeclareButtonActions() override;
  void Shown() override;
  void Hidden() override {}

 private:
  void OnOK();
  void Exit(bool _reward);
  static void StartRace(bool _fromLauncher);

  Platform::Ref<Platform::Button> m_btnOK;
  Platform::Ref<Platform::Button> m_btnExit;
  bool m_exited = false;
};
}  // namespace Morvel
