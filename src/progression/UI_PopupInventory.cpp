/*
 * Runs the garage screen, where the player browses cars, picks or buys one, and gets keys for the
 * chest. The car on view lives in SingletonInventoryManager and the ownership data in
 * DSGameProgress; the popup keeps no copy, and UpdateButtons reads both again after an action or a
 * browse signal. Awake builds the chest and the counter and then looks up the widgets, Setup fills
 * the screen and starts listening, and Shown lets the chest animate. Purchases reach the coin
 * counter only through OnSignalCoinSpent, and a key reaches the chest through the progress and its
 * signal.
 */
#include "progression/UI_PopupInventory.h"

#include <algorithm>

#include "core/DebugUtils.h"
#include "core/GlobalEvents.h"
#include "data/DSGameProgress.h"
#include "data/GAMECONSTANTS.h"
#include "data/PlayerSave.h"
#include "flow/SingletonFlowManager.h"
#include "platform/anim/Animator.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/CarModelTexts.h"
#include "progression/CarModelUISpawner.h"
#include "progression/SingletonInventoryManager.h"
#include "progression/UI_ChestKeys.h"
#include "progression/UI_Coins.h"
#include "services/SingletonServiceAds.h"

namespace Morvel
{
namespace
{
DSGameProgress* Progress()
{
  PlayerSave* save = Singleton<PlayerSave>::TryGet();
  return save != nullptr && save->Has<DSGameProgress>() ? save->Get<DSGameProgress>() : nullptr;
}

SingletonInventoryManager* Garage() { return Singleton<SingletonInventoryManager>::TryGet(); }

SingletonServiceAds* Ads() { return Singleton<SingletonServiceAds>::TryGet(); }

// Passes over a missing widget and one already in the wanted state, so UpdateButtons can be called
// freely without switching objects needlessly.
void SetActive(const Platform::Component* _widget, bool _active)
{
  if (_widget != nullptr && _widget->gameObject().activeSelf() != _active)
  {
    _widget->gameObject().SetActive(_active);
  }
}

// Coins that fly from the counter to what was bought: one icon per hundred coins spent,
// at least one and at most ten, so a purchase is seen without a swarm.
constexpr int COINS_PER_FLYING_ICON = 100;
constexpr int MAX_FLYING_ICONS = 10;
}  // namespace

void UI_PopupInventory::Awake()
{
  Popup::Awake();
  // Must run before FindWidgets, which looks up the UI_ChestKeys component that is added here.
  AddBehaviours();
  FindWidgets();
}

// The screen file lays the pieces out; the key chest with its car reveal and the coin
// counter are added here, each while its object is off, so that they wake with their
// references set.
void UI_PopupInventory::AddBehaviours()
{
  UI_ChestKeys::AddTo(*this);
  Platform::RectTransform* vip = Widget<Platform::RectTransform>("CoinsVIP");
  UI_Coins::AddTo(Widget<Platform::RectTransform>("CoinsCounter"), vip != nullptr ? &vip->gameObject() : nullptr);
}

void UI_PopupInventory::FindWidgets()
{
  m_btnNext = Widget<Platform::Button>("Next");
  m_btnPrev = Widget<Platform::Button>("Prev");
  m_btnExit = Widget<Platform::Button>("Exit");
  m_btnSelectCarOwned = Widget<Platform::Button>("SelectOwned");
  m_btnSelectCarToBuyWithCoins = Widget<Platform::Button>("SelectBuy");
  m_txtBuyWithCoinsPrice = Widget<Platform::Text>("SelectBuyPrice");
  m_btnSelectCarInChest = Widget<Platform::Button>("SelectInChest");
  m_btnChestKeys = Widget<UI_ChestKeys>("ChestKeys");
  m_btnAdsKey = Widget<Platform::Button>("AdsKey");
  m_btnBuyKey = Widget<Platform::Button>("BuyKey");
  if (Platform::RectTransform* section = Widget<Platform::RectTransform>("PurchaseKeys"))
  {
    m_sectionPurchaseKeys = &section->gameObject();
  }
  m_txtCarName = Widget<Platform::Text>("CarName");
  m_txtCarObtained = Widget<Platform::Text>("CarObtained");
  m_txtCarIndex = Widget<Platform::Text>("CarIndex");
  m_txtTakeChestCar = Widget<Platform::Text>("TakeChestCar");
  if (Platform::Text* price = Widget<Platform::Text>("BuyKeyPrice"))
  {
    price->SetText(std::to_string(GAMECONSTANTS::COINS_COST_KEY));
  }
  // Only the widgets in this list are reported when missing. The car name, obtained, index and
  // take-car texts are left out, and the code that uses them checks for null.
  for (const Platform::Object* reference : std::initializer_list<const Platform::Object*>{
           m_btnNext.Get(), m_btnPrev.Get(), m_btnExit.Get(), m_btnSelectCarOwned.Get(),
           m_btnSelectCarToBuyWithCoins.Get(), m_txtBuyWithCoinsPrice.Get(), m_btnSelectCarInChest.Get(),
           m_btnChestKeys.Get(), m_btnAdsKey.Get(), m_btnBuyKey.Get(), m_sectionPurchaseKeys.Get()})
  {
    DebugUtils::VerifyNotNull(reference, this);
  }
}

void UI_PopupInventory::DeclareButtonActions()
{
  RegisterButtonAction(
      m_btnNext.Get(), [this] { Browse(+1); }, false);
  RegisterButtonAction(
      m_btnPrev.Get(), [this] { Browse(-1); }, false);
  RegisterButtonAction(
      m_btnExit.Get(), [this] { LoadGame(); }, false);
  // Taking an owned car leaves for the level at once, while the buy and in-chest buttons stay on
  // this screen and refresh it.
  RegisterButtonAction(
      m_btnSelectCarOwned.Get(),
      [this]
      {
        SelectCurrent();
        LoadGame();
      },
      false);
  RegisterButtonAction(
      m_btnSelectCarToBuyWithCoins.Get(), [this] { BuyCurrent(); }, false);
  RegisterButtonAction(
      m_btnSelectCarInChest.Get(),
      [this]
      {
        SelectCurrent();
        UpdateButtons();
      },
      false);
  if (UI_ChestKeys* chest = m_btnChestKeys.Get())
  {
    RegisterButtonAction(
        chest->Button(), [this] { OpenChest(); }, false);
  }
  RegisterButtonAction(
      m_btnAdsKey.Get(), [this] { RewardAdsKey(); }, false);
  RegisterButtonAction(
      m_btnBuyKey.Get(), [this] { BuyKey(); }, false);
}

void UI_PopupInventory::Setup()
{
  UpdateButtons();
  UpdateRewardedAdsReady();
  Listen(true);
}

void UI_PopupInventory::Shown()
{
  UpdateButtons();
  UI_ChestKeys* chest = m_btnChestKeys.Get();
  // AnimateChest returns true only when this very call unlocked a car. The buttons set just above
  // were chosen for an empty chest, so they are worked out again to hide the key purchases and
  // show the take-car text.
  if (chest != nullptr && chest->gameObject().activeInHierarchy() && chest->AnimateChest())
  {
    UpdateButtons();  // the chest opened with the player's three keys
  }
}

void UI_PopupInventory::Dismiss() { Listen(false); }

// Loading the level clears the screens without hiding them first.
void UI_PopupInventory::OnDestroy()
{
  Listen(false);
  Popup::OnDestroy();
}

void UI_PopupInventory::Listen(bool _on)
{
  // Makes repeated calls harmless: a popup that is dismissed and then destroyed asks to stop
  // twice, and the second request does nothing.
  if (_on == m_listening)
  {
    return;
  }
  m_listening = _on;
  const auto adReady = SignalDelegate<bool>::Bind<&UI_PopupInventory::OnRewardedAdReady>(this);
  const auto browsed = SignalDelegate<eCarModels>::Bind<&UI_PopupInventory::OnBrowsed>(this);
  if (_on)
  {
    GlobalEvents::OnSignalRewardedAdReady.Register(adReady);
    // The garage that was registered with is remembered, so that the handler is later removed from
    // that same object and not from whatever the singleton returns by then. If it has gone, the
    // Ref is empty and the step is skipped.
    m_listenedGarage = Garage();
    if (SingletonInventoryManager* garage = m_listenedGarage.Get())
    {
      garage->OnSignalBrowsed.Register(browsed);
    }
    return;
  }
  GlobalEvents::OnSignalRewardedAdReady.Unregister(adReady);
  if (SingletonInventoryManager* garage = m_listenedGarage.Get())
  {
    garage->OnSignalBrowsed.Unregister(browsed);
  }
  m_listenedGarage = nullptr;
}

void UI_PopupInventory::UpdateButtons()
{
  const DSGameProgress* progress = Progress();
  const SingletonInventoryManager* garage = Garage();
  // With no progress or no garage the widgets keep the state they had.
  if (progress == nullptr || garage == nullptr)
  {
    return;
  }
  UI_ChestKeys* chest = m_btnChestKeys.Get();
  const bool chestModelsLeft = progress->CanUnlockNewModels();
  // While the chest holds a revealed car the keys wait: a key added now would set the
  // chest up again and drop the car from it, its preview still showing.
  const bool holdsCar = chest != nullptr && chest->ContainsCarModel();
  if (Platform::GameObject* section = m_sectionPurchaseKeys.Get())
  {
    section->SetActive(chestModelsLeft && !holdsCar);
  }
  SetActive(m_txtTakeChestCar.Get(), holdsCar);
  // A car is unlocked before it is revealed, so drawing the last model can leave nothing to unlock
  // while the chest still holds that car. Without the holdsCar test the chest would vanish before
  // the player could take it.
  if (!chestModelsLeft && chest != nullptr && !holdsCar)
  {
    SetActive(chest, false);
  }

  Platform::Button* pick = nullptr;
  const eCarModelUnlockType kind = garage->GetCurrentCarModelUnlockType();
  // Ownership is tested before the unlock type, so a car bought with coins gets the owned button
  // and not the buy button. A locked car of some other type leaves pick null, and then none of the
  // three buttons shows.
  if (garage->HasUnlockedCurrentCar())
  {
    pick = m_btnSelectCarOwned.Get();
  }
  else if (kind == eCarModelUnlockType::Chest)
  {
    pick = m_btnSelectCarInChest.Get();
  }
  else if (kind == eCarModelUnlockType::Coins)
  {
    pick = m_btnSelectCarToBuyWithCoins.Get();
    if (Platform::Text* price = m_txtBuyWithCoinsPrice.Get())
    {
      price->SetText(std::to_string(garage->GetCurrentCarModelCoinCost()));
    }
  }
  for (const Platform::Button* button :
       {m_btnSelectCarOwned.Get(), m_btnSelectCarToBuyWithCoins.Get(), m_btnSelectCarInChest.Get()})
  {
    SetActive(button, button != nullptr && button == pick);
  }
  UpdateCarInfo(*garage);
}

void UI_PopupInventory::UpdateCarInfo(const SingletonInventoryManager& _garage)
{
  const DSGameProgress* progress = Progress();
  const eCarModels model = _garage.SelectedCarModel();
  const eCarModelUnlockType kind = _garage.GetCurrentCarModelUnlockType();
  if (Platform::Text* name = m_txtCarName.Get())
  {
    name->SetText(CarModelTexts::DisplayName(model));
  }
  if (Platform::Text* obtained = m_txtCarObtained.Get())
  {
    // The cost is asked for only when the car is a coin car; other types pass 0.
    const int cost = kind == eCarModelUnlockType::Coins ? _garage.GetCurrentCarModelCoinCost() : 0;
    std::string text = CarModelTexts::ObtainedText(_garage.HasUnlockedCurrentCar(), kind, cost);
    // The model on view is the one being browsed, while the progress holds the player's saved
    // choice; the suffix appears only when they are the same.
    if (progress != nullptr && progress->SelectedCarModel() == model)
    {
      text += " \u00b7 your car";
    }
    obtained->SetText(text);
  }
  if (Platform::Text* index = m_txtCarIndex.Get())
  {
    const int first = static_cast<int>(FIRST_REAL_CAR_MODEL);
    // Both ends are counted. If the first value were 5 and the last 14, there would be 14 - 5 + 1
    // = 10 cars, and model 7 would show as "3 / 10". This relies on the real models having
    // consecutive values.
    const int count = static_cast<int>(LAST_REAL_CAR_MODEL) - first + 1;
    index->SetText(std::to_string(static_cast<int>(model) - first + 1) + " / " + std::to_string(count));
  }
}

// UpdateButtons leaves at most one of the three active, so the first match is the answer. The test
// is on the button's own flag, not its parents', and the result is empty when no button is on.
std::string UI_PopupInventory::ShownSelectButton() const
{
  for (const Platform::Button* button :
       {m_btnSelectCarOwned.Get(), m_btnSelectCarToBuyWithCoins.Get(), m_btnSelectCarInChest.Get()})
  {
    if (button != nullptr && button->gameObject().activeSelf())
    {
      return button->gameObject().GetName();
    }
  }
  return "";
}

void UI_PopupInventory::UpdateRewardedAdsReady()
{
  const SingletonServiceAds* ads = Ads();
  // The button is also hidden when there is no advert service at all.
  SetActive(m_btnAdsKey.Get(), ads != nullptr && ads->IsRewardedAdReady());
}

// The value sent with the signal is ignored and the service is asked again, so Setup and this
// handler follow one rule.
void UI_PopupInventory::OnRewardedAdReady(const bool& /*_ready*/) { UpdateRewardedAdsReady(); }

void UI_PopupInventory::OnBrowsed(const eCarModels& /*_model*/) { UpdateButtons(); }

void UI_PopupInventory::Browse(int _direction)
{
  if (SingletonInventoryManager* garage = Garage())
  {
    if (_direction > 0)
    {
      garage->Next();
    }
    else
    {
      garage->Prev();
    }
  }
  UpdateButtons();
}

bool UI_PopupInventory::SelectCurrent()
{
  SingletonInventoryManager* garage = Garage();
  return garage != nullptr && garage->SelectCurrent();
}

void UI_PopupInventory::BuyCurrent()
{
  const SingletonInventoryManager* garage = Garage();
  // Read before SelectCurrent, while the car is still waiting to be bought. For a car that is not
  // sold for coins the cost is 0, and FlyCoinsTo then does nothing.
  const int cost = garage != nullptr && garage->GetCurrentCarModelUnlockType() == eCarModelUnlockType::Coins
                       ? garage->GetCurrentCarModelCoinCost()
                       : 0;
  if (SelectCurrent())
  {
    FlyCoinsTo(Widget<Platform::RectTransform>("CarInfo"), cost);  // the buy button is gone by now
  }
  UpdateButtons();
}

void UI_PopupInventory::LoadGame()
{
  if (SingletonFlowManager* flow = SingletonFlowManager::Get(false))
  {
    flow->LoadPlayerLevel(false);
  }
}

void UI_PopupInventory::OpenChest()
{
  UI_ChestKeys* chest = m_btnChestKeys.Get();
  // The flag is set by the chest's reveal event, so a press while the clips are still running has
  // no effect.
  if (chest == nullptr || !chest->CanSelectRevealedCarModel())
  {
    return;
  }
  // The car is stored in the progress before the level is loaded, so the load comes after the new
  // choice.
  chest->SelectCarModel();
  LoadGame();
}

void UI_PopupInventory::RewardAdsKey()
{
  SingletonServiceAds* ads = Ads();
  // Asked again at the press, because the button only reflects the last update.
  if (ads == nullptr || !ads->IsRewardedAdReady())
  {
    return;
  }
  ads->ShowRewardedAd(SignalDelegate<bool>::Bind<&UI_PopupInventory::OnRewardedKeyAdClosed>(this));
}

void UI_PopupInventory::OnRewardedKeyAdClosed(const bool& _completed)
{
  DSGameProgress* progress = Progress();
  if (!_completed || progress == nullptr)
  {
    return;  // an advert closed early gives nothing
  }
  progress->AddKey();  // the chest hears of the key and animates
  // This may have been the third key, in which case the key purchases have to give way to the
  // take-car text.
  UpdateButtons();
}

void UI_PopupInventory::BuyKey()
{
  DSGameProgress* progress = Progress();
  // A refused purchase changes nothing on the screen and sends no coins.
  if (progress != nullptr && progress->BuyKey(GAMECONSTANTS::COINS_COST_KEY))
  {
    const UI_ChestKeys* chest = m_btnChestKeys.Get();
    FlyCoinsTo(chest != nullptr ? chest->GetComponent<Platform::RectTransform>() : nullptr,
               GAMECONSTANTS::COINS_COST_KEY);
    UpdateButtons();
  }
}

void UI_PopupInventory::FlyCoinsTo(Platform::RectTransform* _target, int _coins)
{
  // Nothing flies to a target that is missing or not visible, or for a cost of zero or less.
  if (_target == nullptr || !_target->gameObject().activeInHierarchy() || _coins <= 0)
  {
    return;
  }
  GlobalEvents::OnSignalCoinSpent_Payload payload;
  // Whole hundreds are counted: 50 coins give 0, raised to 1 icon; 750 give 7; 2500 give 25, cut
  // to 10.
  payload.Num = std::clamp(_coins / COINS_PER_FLYING_ICON, 1, MAX_FLYING_ICONS);
  payload.TargetTransform = _target;
  GlobalEvents::OnSignalCoinSpent.Invoke(payload);
}
}  // namespace Morvel
