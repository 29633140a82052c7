#pragma once
// UI_PopupPlay: the start screen of a level: Play, the garage, the settings, the coins,
// the offline and next-day earnings, the player's name (with its editing section, at
// most NameMaxLength characters), the key chest and a key for a rewarded advert.
//
// Play asks the flow whether the terms come first; after a lost race (or, with an
// advert ready, now and then) it offers the start from the cannon instead of starting
// at once. Play and the garage button stay hidden until the screen has shown, and while
// the key chest opens and reveals a car.

#include "core/GameEnums.h"
#include "flow/Popup.h"

namespace Platform
{
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace Platform

namespace Morvel
{
class UI_ChestKeys;

class UI_PopupPlay : public Popup
{
 public:
  static constexpr const char* SCREEN = "screens/play";

  void Awake() override;

 protected:
  void DeclareButtonActions() override;
  void Setup() override;
  void Shown() override;
  void Hidden() override {}
  void Dismiss() override;

 private:
  void AddBehaviours();
  void FindWidgets();
  void DeclareEarningsActions();
  void SetupEarnings();
  void OnBtnPlay();
  void CollectEarnings(bool _daily);
  void OpenNameEditing();
  void ConfirmNameEditing();
  void ShowPlayerName();
  void OnRewardedKey();
  void OnRewardedKeyAdClosed(const bool& _completed);
  void UpdateKeySection();
  void UpdateRewardedKeyButton();
  void OnRewardedAdReady(const bool& _ready);
  void OnChestCarRevealed(const eCarModels& _model);
  void ShowPlayButtons(bool _show);
  void SetPlayHighlight(bool _on);
  static void SetActive(Platform::GameObject* _object, bool _active);

  Platform::Ref<Platform::Button> m_btnPlay;
  Platform::Ref<Platform::GameObject> m_btnPlayHighlight;
  Platform::Ref<Platform::Button> m_btnSelectCar;
  Platform::Ref<Platform::Button> m_btnSettings;
  Platform::Ref<Platform::Button> m_btnCoins;
  Platform::Ref<Platform::GameObject> m_sectionOfflineEarnings;
  Platform::Ref<Platform::Text> m_txtCoinsOfflineEarnings;
  Platform::Ref<Platform::Button> m_btnOfflineEarnings;
  Platform::Ref<Platform::GameObject> m_sectionDailyEarnings;
  Platform::Ref<Platform::Text> m_txtCoinsDailyEarnings;
  Platform::Ref<Platform::Button> m_btnDailyEarnings;
  Platform::Ref<Platform::Button> m_btnSelectName;
  Platform::Ref<Platform::Text> m_txtPlayerName;
  Platform::Ref<Platform::Image> m_imgVIPCrown;
  Platform::Ref<Platform::GameObject> m_sectionChangeName;
  Platform::Ref<Platform::Button> m_btnChangeName;
  Platform::Ref<Platform::InputField> m_inputName;
  Platform::Ref<UI_ChestKeys> m_btnChestKeys;
  Platform::Ref<Platform::Button> m_btnAdsKey;
  Platform::Ref<Platform::GameObject> m_sectionPurchaseKeys;
  int m_numCoinsOfflineEarnings = 0;
  int m_numCoinsDailyEarnings = 0;
  bool m_listeningToAds = false;
  bool m_listeningToChest = false;
};
}  // namespace Morvel
