#pragma once
// UI_PopupStore: the settings screen of the store scene: a switch for the device's
// vibration and one for the cars' impact dents, both saved at once; the privacy screen
// above it; and the way back to the race.

#include "flow/Popup.h"

namespace Platform
{
class Toggle;
}  // namespace Platform

namespace Morvel
{
class UI_PopupStore : public Popup
{
 public:
  static constexpr const char* SCREEN = "screens/store";

  void Awake() override;

 protected:
  void DeclareButtonActions() override;
  void Setup() override;
  void Shown() override {}
  void Hidden() override {}

 private:
  static bool OverPausedRace();
  void OnBtnExit();
  void OnBtnToggleVibration();
  void OnBtnToggleImpactEffects();
  void RefreshToggles();

  Platform::Ref<Platform::Button> m_btnPrivacy;
  Platform::Ref<Platform::Toggle> m_btnToggleVibration;
  Platform::Ref<Platform::Toggle> m_btnToggleImpactEffects;
  Platform::Ref<Platform::Button> m_btnExit;
};
}  // namespace Morvel
