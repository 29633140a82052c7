#pragma once
// UI_PopupStore: the settings screen of the store scene (and, over a paused race, of the
// pause screen): a switch for the device's vibration and one for the cars' impact dents,
// both saved with the player's progress at once; this computer's settings (the volumes,
// full screen, vsync, the frame-rate counter, the window's size, the frame-rate cap, the
// stick's dead zone), each applied and saved at once through the desktop settings in use
// (UI_PopupStoreDesktop.cpp; without them those rows are greyed out); the privacy screen
// above it; and the way back.

#include <functional>

#include "data/DesktopSettings.h"
#include "flow/Popup.h"

namespace Platform
{
class Text;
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

  // The desktop rows.
  struct Stepper
  {
    Platform::Ref<Platform::Button> down;
    Platform::Ref<Platform::Button> up;
    Platform::Ref<Platform::Text> value;
  };
  Stepper FindStepper(const char* _row) const;
  void FindDesktopRows();
  void DeclareDesktopActions();
  void DeclareStepper(const Stepper& _stepper, const std::function<void(DesktopSettings::Values&, int)>& _step);
  void RefreshDesktopRows();
  void ChangeDesktop(const std::function<void(DesktopSettings::Values&)>& _edit);

  Platform::Ref<Platform::Button> m_btnPrivacy;
  Platform::Ref<Platform::Toggle> m_btnToggleVibration;
  Platform::Ref<Platform::Toggle> m_btnToggleImpactEffects;
  Platform::Ref<Platform::Button> m_btnExit;
  Stepper m_music;
  Stepper m_effects;
  Stepper m_windowSize;
  Stepper m_frameRate;
  Stepper m_deadZone;
  Platform::Ref<Platform::Toggle> m_fullscreen;
  Platform::Ref<Platform::Toggle> m_vsync;
  Platform::Ref<Platform::Toggle> m_showFps;
};
}  // namespace Morvel
