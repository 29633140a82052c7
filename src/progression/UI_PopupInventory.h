#pragma once
// UI_PopupInventory: the garage's screen, over the garage scene. The player browses the
// car models (previous, next; the arrow keys and swipes of the garage do the same), reads
// each one's name and how it is obtained, and gets the one select button that fits it:
// select an owned car (and race with it), buy it for coins, or the chest's button, which
// only says where the car comes from. Keys come from a rewarded advert or for
// COINS_COST_KEY coins; at three keys the chest opens here and its button takes the car
// and goes racing with it (until then no more keys are offered, as on the start screen).
// Exit (and the back key) returns to the player's level.
//
// The browsed model and the car on the stand belong to the garage's manager
// (SingletonInventoryManager); this screen only shows them and passes the player's
// choices on. No button hides the screen: each way out loads the level, which clears it.

#include "core/GameEnums.h"
#include "data/eCarModels.h"
#include "flow/Popup.h"

namespace Platform
{
class GameObject;
class RectTransform;
class Text;
}  // namespace Platform

namespace Morvel
{
class SingletonInventoryManager;
class UI_ChestKeys;

class UI_PopupInventory : public Popup
{
 public:
  static constexpr const char* SCREEN = "screens/inventory";

  void Awake() override;
  void OnDestroy() override;

  // The select button shown for the browsed model: "SelectOwned", "SelectBuy",
  // "SelectInChest", or empty when none fits.
  std::string ShownSelectButton() const;

 protected:
  void DeclareButtonActions() override;
  void Setup() override;
  void Shown() override;
  void Hidden() override {}
  void Dismiss() override;

 private:
  void AddBehaviours();
  void FindWidgets();
  void UpdateButtons();
  void UpdateCarInfo(const SingletonInventoryManager& _garage);
  void UpdateRewardedAdsReady();
  void LoadGame();
  void Browse(int _direction);
  bool SelectCurrent();
  void BuyCurrent();
  void OpenChest();
  void RewardAdsKey();
  void OnRewardedKeyAdClosed(const bool& _completed);
  void BuyKey();
  void FlyCoinsTo(Platform::RectTransform* _target, int _coins);
  void OnRewardedAdReady(const bool& _ready);
  void OnBrowsed(const eCarModels& _model);
  void Listen(bool _on);

  Platform::Ref<Platform::Button> m_btnNext;
  Platform::Ref<Platform::Button> m_btnPrev;
  Platform::Ref<Platform::Button> m_btnExit;
  Platform::Ref<Platform::Button> m_btnSelectCarOwned;
  Platform::Ref<Platform::Button> m_btnSelectCarToBuyWithCoins;
  Platform::Ref<Platform::Text> m_txtBuyWithCoinsPrice;
  Platform::Ref<Platform::Button> m_btnSelectCarInChest;
  Platform::Ref<UI_ChestKeys> m_btnChestKeys;
  Platform::Ref<Platform::Button> m_btnAdsKey;
  Platform::Ref<Platform::Button> m_btnBuyKey;
  Platform::Ref<Platform::GameObject> m_sectionPurchaseKeys;
  Platform::Ref<Platform::Text> m_txtCarName;
  Platform::Ref<Platform::Text> m_txtCarObtained;
  Platform::Ref<Platform::Text> m_txtCarIndex;
  Platform::Ref<Platform::Text> m_txtTakeChestCar;  // shown while the chest holds a won car
  Platform::Ref<SingletonInventoryManager> m_listenedGarage;
  bool m_listening = false;
};
}  // namespace Morvel
