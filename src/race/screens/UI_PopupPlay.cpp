/*
 * Builds the start screen, fills it from the saved progress and hands over to the race manager.
 * Setup prepares name, key section and earnings while Play is hidden; Shown then either shows the
 * buttons or, if the chest opens, leaves that to the revealed-car signal. The button handlers work
 * through the progress, flow, advert and race singletons, which are looked up at each use and may
 * be absent. Two flags record which signals are registered, so that Dismiss removes just those.
 */
#include "race/screens/UI_PopupPlay.h"

#include "core/GlobalEvents.h"
#include "core/MathHelpers.h"
#include "core/StringHelpers.h"
#include "data/DSGameProgress.h"
#include "data/PlayerSave.h"
#include "data/SingletonGameStats.h"
#include "data/eCarModels.h"
#include "flow/HighlightAnimationController.h"
#include "flow/SingletonFlowManager.h"
#include "platform/anim/Animator.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/CarModelUISpawner.h"
#include "progression/UI_ChestKeys.h"
#include "progression/UI_Coins.h"
#include "race/SingletonGameManager.h"
#include "race/SingletonGameSettings.h"
#include "race/drivers/CarPlayerName.h"
#include "services/SingletonServiceAds.h"

namespace Morvel
{
namespace
{
// Null either when there is no save or when the save holds no progress section. Callers read null
// as no earnings, an empty name and no models left to unlock.
DSGameProgress* Progress()
{
  PlayerSave* save = Singleton<PlayerSave>::TryGet();
  return save != nullptr && save->Has<DSGameProgress>() ? save->Get<DSGameProgress>() : nullptr;
}

SingletonServiceAds* Ads() { return Singleton<SingletonServiceAds>::TryGet(); }
bool RewardedAdReady()
{
  const SingletonServiceAds* ads = Ads();
  return ads != nullptr && ads->IsRewardedAdReady();
}

int NameMaxLength()
{
  const SingletonGameSettings* settings = Singleton<SingletonGameSettings>::TryGet();
  // 10 is the limit while no settings object exists.
  return settings != nullptr ? settings->NameMaxLength : 10;
}
}  // namespace

void UI_PopupPlay::Awake()
{
  Popup::Awake();
  // Must come before FindWidgets, which looks up the input field and the chest behaviour that are
  // added here.
  AddBehaviours();
  FindWidgets();
}

// The screen file lays out the pieces; the behaviours that are not kit widgets (the name
// entry, the key chest and its car reveal, Play's pulse) are added here, each while its
// object is off, so that they wake with their references set.
void UI_PopupPlay::AddBehaviours()
{
  // Puts the object back to the state it was found in, so a piece laid out as off is not switched
  // on by adding to it. A missing piece is skipped.
  const auto whileOff = [](Platform::Component* _on, const auto& _add)
  {
    if (_on == nullptr)
    {
      return;
    }
    Platform::GameObject& object = _on->gameObject();
    const bool active = object.activeSelf();
    object.SetActive(false);
    _add(object);
    object.SetActive(active);
  };
  whileOff(Widget<Platform::RectTransform>("NameInput"),
           [this](Platform::GameObject& _object)
           {
             auto* input = _object.AddComponent<Platform::InputField>();
             input->SetTextComponent(Widget<Platform::Text>("NameInputText"));
           });
  UI_ChestKeys::AddTo(*this);
  Platform::RectTransform* vip = Widget<Platform::RectTransform>("CoinsVIP");
  UI_Coins::AddTo(Widget<Platform::RectTransform>("CoinsCounter"), vip != nullptr ? &vip->gameObject() : nullptr);
  // SetPlayHighlight later finds this controller through Play's object, so it has to sit on the
  // button itself.
  whileOff(Widget<Platform::Button>("Play"),
           [](Platform::GameObject& _object)
           {
             _object.AddComponent<Platform::Animator>()->LoadController("anim/highlight_animation");
             _object.AddComponent<HighlightAnimationController>();
           });
}

void UI_PopupPlay::FindWidgets()
{
  // Sections are kept as game objects, so their widget is checked here, at the lookup, and not in
  // the list at the end of FindWidgets.
  const auto section = [this](std::string_view _name) -> Platform::GameObject*
  {
    Platform::RectTransform* rect = Widget<Platform::RectTransform>(_name);
    DebugUtils::VerifyNotNull(rect, this);
    return rect != nullptr ? &rect->gameObject() : nullptr;
  };
  m_btnPlay = Widget<Platform::Button>("Play");
  m_btnSelectCar = Widget<Platform::Button>("SelectCar");
  m_btnSettings = Widget<Platform::Button>("Settings");
  m_btnCoins = Widget<Platform::Button>("Coins");
  m_sectionOfflineEarnings = section("OfflineEarnings");
  m_txtCoinsOfflineEarnings = Widget<Platform::Text>("OfflineEarningsCoins");
  m_btnOfflineEarnings = Widget<Platform::Button>("CollectOfflineEarnings");
  m_sectionDailyEarnings = section("DailyEarnings");
  m_txtCoinsDailyEarnings = Widget<Platform::Text>("DailyEarningsCoins");
  m_btnDailyEarnings = Widget<Platform::Button>("CollectDailyEarnings");
  m_btnSelectName = Widget<Platform::Button>("SelectName");
  m_txtPlayerName = Widget<Platform::Text>("PlayerName");
  m_imgVIPCrown = Widget<Platform::Image>("VIPCrown");
  m_sectionChangeName = section("ChangeName");
  m_btnChangeName = Widget<Platform::Button>("ConfirmName");
  m_inputName = Widget<Platform::InputField>("NameInput");
  m_btnChestKeys = Widget<UI_ChestKeys>("ChestKeys");
  m_btnAdsKey = Widget<Platform::Button>("AdsKey");
  m_sectionPurchaseKeys = section("PurchaseKeys");
  if (Platform::Button* play = m_btnPlay.Get())
  {
    m_btnPlayHighlight = &play->gameObject();
  }
  // Checks the references that the section lookup does not cover. A missing one does not stop
  // Awake, so the methods below still test for null before they use a widget.
  for (const Platform::Object* reference : std::initializer_list<const Platform::Object*>{
           m_btnPlay.Get(), m_btnSelectCar.Get(), m_btnSettings.Get(), m_btnCoins.Get(),
           m_txtCoinsOfflineEarnings.Get(), m_btnOfflineEarnings.Get(), m_txtCoinsDailyEarnings.Get(),
           m_btnDailyEarnings.Get(), m_btnSelectName.Get(), m_txtPlayerName.Get(), m_imgVIPCrown.Get(),
           m_btnChangeName.Get(), m_inputName.Get(), m_btnChestKeys.Get(), m_btnAdsKey.Get()})
  {
    DebugUtils::VerifyNotNull(reference, this);
  }
}

void UI_PopupPlay::DeclareButtonActions()
{
  RegisterButtonAction(
      m_btnPlay.Get(), [this] { OnBtnPlay(); }, true);
  RegisterButtonAction(
      m_btnSelectCar.Get(),
      []
      {
        if (SingletonFlowManager* flow = SingletonFlowManager::Get(false))
        {
          flow->LoadInventory();
        }
      },
      true);
  const auto store = []
  {
    if (SingletonFlowManager* flow = SingletonFlowManager::Get(false))
    {
      flow->LoadStore();
    }
  };
  RegisterButtonAction(m_btnSettings.Get(), store, false);
  RegisterButtonAction(m_btnCoins.Get(), store, false);
  if (UI_ChestKeys* chest = m_btnChestKeys.Get())
  {
    RegisterButtonAction(
        chest->Button(),
        [this]
        {
          // Read again at the press instead of captured, so the action never holds on to an old
          // pointer. A press while no revealed car can be selected does nothing.
          UI_ChestKeys* keys = m_btnChestKeys.Get();
          if (keys != nullptr && keys->CanSelectRevealedCarModel())
          {
            keys->SelectCarModel();
          }
        },
        false);
  }
  DeclareEarningsActions();
  RegisterButtonAction(
      m_btnSelectName.Get(), [this] { OpenNameEditing(); }, false);
  RegisterButtonAction(
      m_btnChangeName.Get(), [this] { ConfirmNameEditing(); }, false);
  RegisterButtonAction(
      m_btnAdsKey.Get(), [this] { OnRewardedKey(); }, false);
}

void UI_PopupPlay::DeclareEarningsActions()
{
  RegisterButtonAction(
      m_btnOfflineEarnings.Get(), [this] { CollectEarnings(false); }, false);
  RegisterButtonAction(
      m_btnDailyEarnings.Get(), [this] { CollectEarnings(true); }, false);
}

void UI_PopupPlay::SetActive(Platform::GameObject* _object, bool _active)
{
  if (_object != nullptr)
  {
    _object->SetActive(_active);
  }
}

void UI_PopupPlay::Setup()
{
  ShowPlayerName();
  // Switched on first because UpdateKeySection can only hide this section; without this line it
  // would stay hidden after an earlier visit.
  SetActive(m_sectionPurchaseKeys.Get(), true);
  UpdateKeySection();
  // Has to follow UpdateKeySection, which ends by showing this button when an advert is ready. It
  // stays off until Shown or a ready signal brings it back.
  SetActive(m_btnAdsKey.Get() != nullptr ? &m_btnAdsKey->gameObject() : nullptr, false);
  // Guards against a second registration if Setup runs again before Dismiss.
  if (!m_listeningToAds)
  {
    GlobalEvents::OnSignalRewardedAdReady.Register(SignalDelegate<bool>::Bind<&UI_PopupPlay::OnRewardedAdReady>(this));
    m_listeningToAds = true;
  }
  ShowPlayButtons(false);
  SetupEarnings();
  // Editing starts closed, even if the screen was left with the name section open.
  SetActive(m_sectionChangeName.Get(), false);
  SetActive(m_btnSelectName.Get() != nullptr ? &m_btnSelectName->gameObject() : nullptr, true);
}

// Offers one kind of earnings at a time, next-day first. With 200 daily coins the offline amount
// is not even asked for and stays 0, and Play does not pulse. With 0 daily and 50 offline the
// offline section shows 50 and Play is still. With neither, both sections are hidden and Play
// pulses.
void UI_PopupPlay::SetupEarnings()
{
  DSGameProgress* progress = Progress();
  m_numCoinsDailyEarnings = progress != nullptr ? progress->GetNextDayEarnings() : 0;
  m_numCoinsOfflineEarnings = 0;
  if (m_numCoinsDailyEarnings > 0)
  {
    SetPlayHighlight(false);
  }
  else
  {
    m_numCoinsOfflineEarnings = progress != nullptr ? progress->GetOfflineEarnings() : 0;
    SetPlayHighlight(m_numCoinsOfflineEarnings <= 0);
  }
  SetActive(m_sectionDailyEarnings.Get(), m_numCoinsDailyEarnings > 0);
  SetActive(m_sectionOfflineEarnings.Get(), m_numCoinsDailyEarnings <= 0 && m_numCoinsOfflineEarnings > 0);
  if (Platform::Text* text = m_txtCoinsDailyEarnings.Get())
  {
    text->SetText(StringHelpers::GetScoreFormat(m_numCoinsDailyEarnings));
  }
  if (Platform::Text* text = m_txtCoinsOfflineEarnings.Get())
  {
    text->SetText(StringHelpers::GetScoreFormat(m_numCoinsOfflineEarnings));
  }
}

void UI_PopupPlay::Shown()
{
  UI_ChestKeys* chest = m_btnChestKeys.Get();
  // AnimateChest stands last because it sets the chest going; it must not be called for a chest
  // that is missing or not visible in the hierarchy.
  if (chest != nullptr && chest->gameObject().activeInHierarchy() && chest->AnimateChest())
  {
    // The chest opens: Play waits until the car has been revealed.
    SetActive(m_sectionPurchaseKeys.Get(), false);
    SetActive(m_btnAdsKey.Get() != nullptr ? &m_btnAdsKey->gameObject() : nullptr, false);
    ShowPlayButtons(false);
    // ClearOnInvocation drops the registration when the signal fires, so one reveal brings one
    // call. The flag keeps a second Shown during the animation from adding another.
    if (!m_listeningToChest)
    {
      GlobalEvents::OnSignalChestCarRevealed.Register(
          SignalDelegate<eCarModels>::Bind<&UI_PopupPlay::OnChestCarRevealed>(this),
          eSignalRegistrationType::ClearOnInvocation);
      m_listeningToChest = true;
    }
    return;
  }
  UpdateKeySection();
  UpdateRewardedKeyButton();
  ShowPlayButtons(true);
}

void UI_PopupPlay::OnChestCarRevealed(const eCarModels& /*_model*/)
{
  // The signal has already dropped this registration, so the flag is cleared to keep Dismiss from
  // removing it again and to let a later chest register.
  m_listeningToChest = false;
  ShowPlayButtons(true);
  UpdateKeySection();
  UpdateRewardedKeyButton();
}

void UI_PopupPlay::Dismiss()
{
  if (m_listeningToAds)
  {
    GlobalEvents::OnSignalRewardedAdReady.Unregister(
        SignalDelegate<bool>::Bind<&UI_PopupPlay::OnRewardedAdReady>(this));
    m_listeningToAds = false;
  }
  // Still set only if the screen goes before the car was revealed.
  if (m_listeningToChest)
  {
    GlobalEvents::OnSignalChestCarRevealed.Unregister(
        SignalDelegate<eCarModels>::Bind<&UI_PopupPlay::OnChestCarRevealed>(this));
    m_listeningToChest = false;
  }
}

void UI_PopupPlay::ShowPlayButtons(bool _show)
{
  SetActive(m_btnPlay.Get() != nullptr ? &m_btnPlay->gameObject() : nullptr, _show);
  SetActive(m_btnSelectCar.Get() != nullptr ? &m_btnSelectCar->gameObject() : nullptr, _show);
}

void UI_PopupPlay::SetPlayHighlight(bool _on)
{
  Platform::GameObject* play = m_btnPlayHighlight.Get();
  if (auto* highlight = play != nullptr ? play->GetComponent<HighlightAnimationController>() : nullptr)
  {
    highlight->SetHighlight(_on);
  }
}

void UI_PopupPlay::OnBtnPlay()
{
  SingletonFlowManager* flow = SingletonFlowManager::Get(false);
  if (flow != nullptr)
  {
    flow->CheckRemoteSettingsNewVersionRequired();
    // A true result ends the press here: no race starts, and the player has to press Play again.
    if (flow->CheckTOS(true))
    {
      return;
    }
  }
  const SingletonGameStats* stats = Singleton<SingletonGameStats>::TryGet();
  // Without a recorded race this is false, so a first start does not count as a loss.
  const bool lost = stats != nullptr && stats->LatestStats().has_value() && !stats->LatestStats()->Win;
  bool offer = lost;
  // A loss makes the offer outright, advert or not, and skips the random draw. After a win with an
  // advert ready, ProbStartFromLauncher decides; after a win without one the race starts directly.
  // An offer made with no advert ready is resolved by the launcher popup, which then starts the
  // race normally.
  if (RewardedAdReady() && !offer)
  {
    const SingletonGameSettings* settings = Singleton<SingletonGameSettings>::TryGet();
    offer = settings != nullptr && MathHelpers::GetRandomProbability(settings->ProbStartFromLauncher);
  }
  SingletonGameManager* race = SingletonGameManager::Get(false);
  if (race == nullptr)
  {
    return;
  }
  if (offer)
  {
    race->AskStartFromLauncher();
  }
  else
  {
    race->SetStarting();
  }
}

// Handles both collect buttons; _daily picks the section, the amount and the button. Without saved
// progress nothing is collected, but the section still closes.
void UI_PopupPlay::CollectEarnings(bool _daily)
{
  DSGameProgress* progress = Progress();
  const int collected =
      progress == nullptr ? 0 : (_daily ? progress->CollectDailyEarnings() : progress->CollectOfflineEarnings());
  SetActive(_daily ? m_sectionDailyEarnings.Get() : m_sectionOfflineEarnings.Get(), false);
  (_daily ? m_numCoinsDailyEarnings : m_numCoinsOfflineEarnings) = 0;
  // The coin signal goes out only for a real gain, so listeners do not see a collection of 0.
  if (collected > 0)
  {
    Platform::Button* button = _daily ? m_btnDailyEarnings.Get() : m_btnOfflineEarnings.Get();
    GlobalEvents::OnSignalCoinCollected_Payload payload;
    payload.Num = collected;
    // Without the button or its rect the payload keeps its default ScreenPos, and the coins are
    // still announced.
    if (button != nullptr)
    {
      // Screen canvases are laid out in window pixels: the button's place is its screen point.
      if (auto* rect = button->GetComponent<Platform::RectTransform>())
      {
        const Platform::Vector3 centre = rect->WorldPosition();
        payload.ScreenPos = Platform::Vector3(centre.x, centre.y, 0.0F);
      }
    }
    GlobalEvents::OnSignalCoinCollected.Invoke(payload);
  }
  // SetupEarnings had stopped the pulse while earnings were waiting; with them settled, attention
  // goes back to Play.
  SetPlayHighlight(true);
}

void UI_PopupPlay::OpenNameEditing()
{
  SetActive(m_btnSelectName.Get() != nullptr ? &m_btnSelectName->gameObject() : nullptr, false);
  SetActive(m_sectionChangeName.Get(), true);
  if (Platform::InputField* input = m_inputName.Get())
  {
    // The limit goes in before the text, because the field cuts what it is given to the limit in
    // force at that moment.
    input->SetCharacterLimit(NameMaxLength());
    const DSGameProgress* progress = Progress();
    input->SetText(progress != nullptr ? progress->Name() : std::string());
  }
}

void UI_PopupPlay::ConfirmNameEditing()
{
  // The section closes before the text is looked at, so confirming an empty name also ends the
  // editing.
  SetActive(m_btnSelectName.Get() != nullptr ? &m_btnSelectName->gameObject() : nullptr, true);
  SetActive(m_sectionChangeName.Get(), false);
  Platform::InputField* input = m_inputName.Get();
  if (input == nullptr || input->text().empty())
  {
    return;  // an empty name keeps the saved one
  }
  std::string name = input->text();
  const int limit = NameMaxLength();
  // Counts characters, not the bytes of the string. With a limit of 10, a name of 12 characters
  // goes back through the field and is read out again with 10, so the saved name never exceeds the
  // limit.
  if (Platform::InputField::CountCharacters(name) > limit)
  {
    input->SetCharacterLimit(limit);
    input->SetText(name);  // cut to the limit by the field, in whole characters
    name = input->text();
  }
  if (DSGameProgress* progress = Progress())
  {
    progress->SetPlayerName(name);
  }
  // Reads the name back from the progress, so the label shows what was saved and not what was
  // typed.
  ShowPlayerName();
}

void UI_PopupPlay::ShowPlayerName()
{
  const DSGameProgress* progress = Progress();
  if (Platform::Text* name = m_txtPlayerName.Get())
  {
    name->SetText(progress != nullptr ? progress->Name() : std::string());
    name->SetColor(CarPlayerName::COLOR_VIP);  // the player holds VIP status
  }
  SetActive(m_imgVIPCrown.Get() != nullptr ? &m_imgVIPCrown->gameObject() : nullptr, true);
}

void UI_PopupPlay::OnRewardedKey()
{
  SingletonServiceAds* ads = Ads();
  // Asked again at the press, since the advert may have gone since the button was last updated.
  if (ads == nullptr || !ads->IsRewardedAdReady())
  {
    return;
  }
  SetActive(m_sectionPurchaseKeys.Get(), false);
  ads->ShowRewardedAd(SignalDelegate<bool>::Bind<&UI_PopupPlay::OnRewardedKeyAdClosed>(this));
}

void UI_PopupPlay::OnRewardedKeyAdClosed(const bool& _completed)
{
  // Only an advert watched to the end earns the key; the key section is refreshed either way.
  if (_completed)
  {
    if (DSGameProgress* progress = Progress())
    {
      progress->AddKey();
    }
  }
  UpdateKeySection();
}

// Only hides, never shows. With nothing left to unlock, the purchase section goes, and the chest
// with it unless it still holds a car the player can pick. With models left and a car in the
// chest, only the purchase section goes. Otherwise both stay as they were, which is why Setup
// switches the purchase section on beforehand.
void UI_PopupPlay::UpdateKeySection()
{
  const DSGameProgress* progress = Progress();
  const UI_ChestKeys* chest = m_btnChestKeys.Get();
  const bool holdsCar = chest != nullptr && chest->ContainsCarModel();
  if (progress == nullptr || !progress->CanUnlockNewModels())
  {
    SetActive(m_sectionPurchaseKeys.Get(), false);
    if (!holdsCar && chest != nullptr)
    {
      SetActive(&const_cast<UI_ChestKeys*>(chest)->gameObject(), false);
    }
  }
  else if (holdsCar)
  {
    SetActive(m_sectionPurchaseKeys.Get(), false);
  }
  UpdateRewardedKeyButton();
}

void UI_PopupPlay::UpdateRewardedKeyButton()
{
  SetActive(m_btnAdsKey.Get() != nullptr ? &m_btnAdsKey->gameObject() : nullptr, RewardedAdReady());
}

// Ignores the signal's value and asks the advert service itself, so the button follows the present
// state.
void UI_PopupPlay::OnRewardedAdReady(const bool& /*_ready*/) { UpdateRewardedKeyButton(); }
}  // namespace Morvel
