#pragma once
// UI_PopupPrivacy: the privacy screen: the player's user id and the game's version, a
// switch for targeted adverts (with a note while they are off), the button that opens
// the player's data page and the one that opens the terms page. Play stores the switch
// and carries the consent to the services; when no terms need agreeing it also tells
// the flow the terms screens are done. Shown from the terms screen, from the settings
// screen, and by the flow in the terms scene when the terms are not required.

#include "flow/Popup.h"

namespace Platform
{
class GameObject;
class Text;
class Toggle;
}  // namespace Platform

namespace Morvel
{
class UI_PopupPrivacy : public Popup
{
 public:
  static constexpr const char* SCREEN = "screens/privacy";

  void Awake() override;

 protected:
  void DeclareButtonActions() override;
  void Setup() override;
  void Shown() override {}
  void Hidden() override {}

 private:
  void Play();
  void ShowTargetedAdsMessage(bool _adsOn);

  Platform::Ref<Platform::Button> m_btnPlay;
  Platform::Ref<Platform::Toggle> m_toggleTargetedAds;
  Platform::Ref<Platform::GameObject> m_targetedAdsMessage;
  Platform::Ref<Platform::Button> m_buttonEngineAnalytics;
  Platform::Ref<Platform::Button> m_buttonTOS;
  Platform::Ref<Platform::Text> m_txtUserID;
  Platform::Ref<Platform::Text> m_txtVer;
};
}  // namespace Morvel
