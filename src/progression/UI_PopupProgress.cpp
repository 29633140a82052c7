/*
 * Runs the level-end screen between one race and the next. Setup reads the race, the save and the
 * settings, and works out the coin reward and the bar's start and end boxes, which later steps
 * only read. Shown then either asks for a rating or moves the bar, and both ways of answering the
 * question also end by moving it. Opening the chest pays the coins and, after a delay, brings up
 * the continue button, which loads the player's level. The small lookup helpers give null or a
 * default when a service is absent, so methods check before use.
 */
#include "progression/UI_PopupProgress.h"

#include <fmt/format.h>

#include "core/GlobalEvents.h"
#include "core/MathHelpers.h"
#include "core/ThreadsHelpers.h"
#include "data/DSGameProgress.h"
#include "data/GAMECONSTANTS.h"
#include "data/IAnalyticsEvents.h"
#include "data/LevelCalculator.h"
#include "data/PlayerSave.h"
#include "flow/SingletonFlowManager.h"
#include "platform/anim/Animator.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/kit/UIImageBox.h"
#include "progression/LevelProgressAnimatorController.h"
#include "progression/UI_ChestCoins.h"
#include "progression/UI_Coins.h"
#include "race/SingletonGameManager.h"
#include "race/SingletonGameSettings.h"
#include "services/RateAppHelpers.h"
#include "services/SingletonServiceAds.h"
#include "services/SingletonServiceAnalytics_Game.h"

namespace Morvel
{
namespace
{
constexpr float CONTINUE_DELAY_SECONDS = 1.0F;
// Entry i is box i + 1 of the bar, and the pictures below keep the same order. FindWidgets runs
// over this length to fill m_levelTexts and m_levelThumbnails, so a fifth name would need larger
// arrays there.
constexpr std::array<const char*, 4> LEVEL_BOXES = {"LevelA", "LevelA2", "LevelA3", "LevelB"};
constexpr std::array<const char*, 4> THUMBNAILS = {"ThumbnailA", "ThumbnailA2", "ThumbnailA3", "ThumbnailB"};

// Has is asked before Get, so a save without this data gives null, just as no save does. Callers
// look it up afresh and must check it.
DSGameProgress* Progress()
{
  PlayerSave* save = Singleton<PlayerSave>::TryGet();
  return save != nullptr && save->Has<DSGameProgress>() ? save->Get<DSGameProgress>() : nullptr;
}
const SingletonGameSettings* Settings() { return Singleton<SingletonGameSettings>::TryGet(); }
SingletonServiceAnalytics_Game* Analytics() { return Singleton<SingletonServiceAnalytics_Game>::TryGet(); }
GameStats RaceStats()
{
  const SingletonGameManager* race = SingletonGameManager::TryGet();
  return race != nullptr ? race->GameStats() : GameStats{};
}

void SetActive(Platform::GameObject* _object, bool _active)
{
  if (_object != nullptr)
  {
    _object->SetActive(_active);
  }
}
// Both arms of the conditional are GameObject pointers, so a null component still reaches the
// overload above, which ignores it, and does not call this one again.
void SetActive(Platform::Component* _component, bool _active)
{
  SetActive(_component != nullptr ? &_component->gameObject() : nullptr, _active);
}
void SetText(Platform::Text* _text, const std::string& _value)
{
  if (_text != nullptr)
  {
    _text->SetText(_value);
  }
}

// A level's picture (drawn from the level when the game was built), in its own colours;
// a level without one keeps the box's tint.
void ShowThumbnail(Platform::UIImageBox* _box, int _level)
{
  const SingletonGameSettings* settings = Settings();
  const LevelTypeDefinition* level = settings != nullptr ? settings->GetLevelTypeDefinition(_level) : nullptr;
  // The file is looked up with its extension, but the sprite is set by the bare name. When the
  // picture is absent the box is left untouched, including a picture set earlier.
  if (_box != nullptr && level != nullptr && Platform::Resources::Find(level->Thumbnail + ".png"))
  {
    _box->SetSprite({level->Thumbnail});
    if (Platform::Image* image = _box->image.Get())
    {
      image->SetColor(Platform::Vector4{1.0F});
    }
  }
}

Platform::Vector3 ScreenPointOf(Platform::Component* _component)
{
  auto* rect = _component != nullptr ? _component->GetComponent<Platform::RectTransform>() : nullptr;
  if (rect == nullptr)
  {
    return Platform::Vector3{0.0F};
  }
  // Screen canvases are laid out in window pixels.
  const Platform::Vector3 centre = rect->WorldPosition();
  return {centre.x, centre.y, 0.0F};
}
}  // namespace

// Behaviours are added before the widgets are looked up, because FindWidgets verifies m_btnCollect
// and m_progressBarAnimator, which AddBehaviours sets.
void UI_PopupProgress::Awake()
{
  Popup::Awake();
  AddBehaviours();
  FindWidgets();
}

// The coin chest and the progress bar are laid out in the screen file; their animators
// and behaviours are added here while their objects are off, so they wake wired.
void UI_PopupProgress::AddBehaviours()
{
  Platform::RectTransform* vip = Widget<Platform::RectTransform>("CoinsVIP");
  UI_Coins::AddTo(Widget<Platform::RectTransform>("CoinsCounter"), vip != nullptr ? &vip->gameObject() : nullptr);
  if (Platform::Image* chestPanel = Widget<Platform::Image>("CoinChest"))
  {
    Platform::GameObject& object = chestPanel->gameObject();
    object.SetActive(false);
    object.AddComponent<Platform::Button>();
    object.AddComponent<Platform::Animator>()->LoadController("anim/chest_coins");
    auto* chest = object.AddComponent<UI_ChestCoins>();
    chest->m_chestImage = chestPanel;
    chest->m_chestClosed = Widget<Platform::Image>("Closed");
    chest->m_chestOpen = Widget<Platform::Image>("Open");
    if (Platform::Text* reward = Widget<Platform::Text>("CollectCoinReward"))
    {
      chest->m_textContainer = &reward->gameObject();
    }
    m_btnCollect = chest;
    object.SetActive(true);
  }
  if (Platform::RectTransform* bar = Widget<Platform::RectTransform>("ProgressBar"))
  {
    Platform::GameObject& object = bar->gameObject();
    object.SetActive(false);
    auto* animator = object.AddComponent<Platform::Animator>();
    animator->LoadController("anim/progress_bar");
    auto* controller = object.AddComponent<LevelProgressAnimatorController>();
    controller->m_progressBarAnimator = animator;
    m_progressBarAnimator = controller;
    object.SetActive(true);
  }
}

void UI_PopupProgress::FindWidgets()
{
  const auto section = [this](std::string_view _name) -> Platform::GameObject*
  {
    Platform::RectTransform* rect = Widget<Platform::RectTransform>(_name);
    DebugUtils::VerifyNotNull(rect, this);
    return rect != nullptr ? &rect->gameObject() : nullptr;
  };
  m_btnPressToContinue = Widget<Platform::Button>("Continue");
  m_txtResult = Widget<Platform::Text>("Result");
  m_txtCollectCoinReward = Widget<Platform::Text>("CollectCoinReward");
  // This order fixes the indices of m_upgrades (0 car speed, 1 boost speed, 2 ball size), on which
  // DeclareButtonActions and UpdateLevelUpUI rely. The texts are found by suffix: LevelUpCarSpeed
  // leads to LevelUpCarSpeedCost and LevelUpCarSpeedValue.
  const std::array<const char*, 3> upgrades = {"LevelUpCarSpeed", "LevelUpBoostSpeed", "LevelUpBallSize"};
  for (size_t i = 0; i < upgrades.size(); ++i)
  {
    const std::string name = upgrades[i];
    m_upgrades[i] = {Widget<Platform::Button>(name), Widget<Platform::Text>(name + "Cost"),
                     Widget<Platform::Text>(name + "Value")};
  }
  m_sectionUpgrades = section("Upgrades");
  m_sectionUpgradesOnLevel4 = section("UpgradesOnLevel4");
  for (size_t i = 0; i < LEVEL_BOXES.size(); ++i)
  {
    m_levelTexts[i] = Widget<Platform::Text>(LEVEL_BOXES[i]);
    m_levelThumbnails[i] = Widget<Platform::UIImageBox>(THUMBNAILS[i]);
  }
  m_keyReward = section("KeyReward");
  m_confetti = section("Confetti");
  m_sectionRateLevel = section("RateLevel");
  m_txtRateReward = Widget<Platform::Text>("RateReward");
  m_thumbnailRate = Widget<Platform::UIImageBox>("ThumbnailRate");
  m_rateStars = {Widget<Platform::Button>("RateLow"), Widget<Platform::Button>("RateMed"),
                 Widget<Platform::Button>("RateHigh")};
  m_rateSkip = Widget<Platform::Button>("RateSkip");
  DebugUtils::VerifyNotNull(m_btnPressToContinue.Get(), this);
  DebugUtils::VerifyNotNull(m_btnCollect.Get(), this);
  DebugUtils::VerifyNotNull(m_progressBarAnimator.Get(), this);
}

void UI_PopupProgress::DeclareButtonActions()
{
  RegisterButtonAction(
      m_btnPressToContinue.Get(), [this] { Continue(); }, true);
  if (UI_ChestCoins* chest = m_btnCollect.Get())
  {
    RegisterButtonAction(
        chest->Button(), [this] { OpenCoinChest(); }, false);
  }
  RegisterButtonAction(
      m_upgrades[0].Button.Get(), [this] { BuyUpgrade(eUpgrade::CarSpeed); }, false);
  RegisterButtonAction(
      m_upgrades[1].Button.Get(), [this] { BuyUpgrade(eUpgrade::BoostSpeed); }, false);
  RegisterButtonAction(
      m_upgrades[2].Button.Get(), [this] { BuyUpgrade(eUpgrade::BallSize); }, false);
  RegisterButtonAction(
      m_rateStars[0].Get(), [this] { OnRateLevel(eRateLevel::Low); }, false);
  RegisterButtonAction(
      m_rateStars[1].Get(), [this] { OnRateLevel(eRateLevel::Med); }, false);
  RegisterButtonAction(
      m_rateStars[2].Get(), [this] { OnRateLevel(eRateLevel::High); }, false);
  RegisterButtonAction(
      m_rateSkip.Get(), [this] { OnRateLevelSkip(); }, false);
}

// Must run before Shown, which needs m_levelPlayed for the rating and m_end for the bar. The
// rating section starts hidden, since ShowRateLevel decides on it only once the screen is up.
void UI_PopupProgress::Setup()
{
  SetActive(m_sectionRateLevel.Get(), false);
  const SingletonGameSettings* settings = Settings();
  SetText(m_txtRateReward.Get(), std::to_string(settings != nullptr ? settings->CoinRewardRateLevel : 0));
  const SingletonFlowManager* flow = SingletonFlowManager::TryGet();
  const int played = flow != nullptr ? flow->CurrentLevel() : 1;
  m_levelPlayed = settings != nullptr ? settings->GetAbsoluteLevelNumber(played) : played;
  const DSGameProgress* progress = Progress();
  // Just one of the two sections is on: at level 3 the second, at level 4 the upgrades. With no
  // saved progress the second one shows.
  const bool upgrades = progress != nullptr && progress->Level() > 3;
  SetActive(m_sectionUpgrades.Get(), upgrades);
  SetActive(m_sectionUpgradesOnLevel4.Get(), !upgrades);
  SetupRewards();
  UpdateLevelUpUI();
  SetupBar();
  if (DSGameProgress* saved = Progress())
  {
    saved->UpdateLastPlayedTime();  // offline earnings count from the end of this race
  }
}

// With no coins to collect, the chest is hidden and continue is there at once. Otherwise the
// button stays off until OnCoinsCollected brings it back. The key, the confetti and the result
// line do not depend on the coins.
void UI_PopupProgress::SetupRewards()
{
  const SingletonGameManager* race = SingletonGameManager::TryGet();
  m_coinReward = race != nullptr ? race->CoinReward() : 0;
  UI_ChestCoins* chest = m_btnCollect.Get();
  if (m_coinReward <= 0)
  {
    SetText(m_txtCollectCoinReward.Get(), "");
    SetActive(chest, false);
    SetActive(m_btnPressToContinue.Get(), true);
  }
  else
  {
    SetText(m_txtCollectCoinReward.Get(), std::to_string(m_coinReward));
    if (chest != nullptr)
    {
      chest->Reset();
    }
    SetActive(chest, true);
    SetActive(m_btnPressToContinue.Get(), false);  // until the coins are collected
  }
  const DSGameProgress* progress = Progress();
  const bool key = race != nullptr && race->KeyReward() && progress != nullptr && progress->CanUnlockNewModels();
  SetActive(m_keyReward.Get(), key);
  const int position = RaceStats().Position;
  SetActive(m_confetti.Get(), position == 1);
  if (Platform::Text* result = m_txtResult.Get())
  {
    // The empty first entry lets the position serve as the index, so 2 gives "You finished 2nd!".
    // The range check keeps 0, 4 and above out of the array and gives "Race over".
    static constexpr std::array<const char*, 4> PLACES = {"", "1st", "2nd", "3rd"};
    result->SetText(position >= 1 && position <= 3 ? fmt::format("You finished {0}!", PLACES[position])
                                                   : std::string("Race over"));
  }
}

// Turns the previous and the current level into the boxes the bar moves between and the numbers on
// them. Without progress or settings it leaves the former values and does not listen to the bar.
void UI_PopupProgress::SetupBar()
{
  DSGameProgress* progress = Progress();
  const SingletonGameSettings* settings = Settings();
  if (progress == nullptr || settings == nullptr)
  {
    return;
  }
  // Both levels are read before SetLevelAnimated, because the difference between them is what
  // tells a won race from a lost one below.
  const int previous = progress->PrevLevel();
  const int level = progress->Level();
  progress->SetLevelAnimated();
  const int runLength = settings->NumLevelsForEachType();
  m_start = settings->GetSubLevelNum(previous) + 1;
  if (level == previous)
  {
    m_end = m_start;  // lost: the bar stays on the played level's box
  }
  else
  {
    const int sub = settings->GetSubLevelNum(level);
    // Sub-level 0 means the win entered a new run, so the bar goes on to the box past the old run
    // and not back to box 1. With a run length of 3, moving from sub-level 2 to 0 gives start 3
    // and end 4, while moving from 0 to 1 gives 1 and 2.
    m_end = sub == 0 ? runLength + 1 : sub + 1;
  }
  // N + 2 consecutive levels whose entry at box m_end is the current level.
  const int first = level - (m_end - 1);
  // If the current level is 7 and m_end is 4, first is 4 and the boxes read 4, 5, 6, 7. After a
  // loss on level 5 with m_end 2, first is again 4 and the boxes read the same.
  for (size_t i = 0; i < m_levelTexts.size(); ++i)
  {
    const int shown = first + static_cast<int>(i);
    SetText(m_levelTexts[i].Get(), std::to_string(shown));
    ShowThumbnail(m_levelThumbnails[i].Get(), shown);
  }
  ShowThumbnail(m_thumbnailRate.Get(), previous);
  if (LevelProgressAnimatorController* bar = m_progressBarAnimator.Get())
  {
    bar->SetupAnimation(m_start);
  }
  ListenToBar(true);
}

// Shows the price of the next step beside the multiplier of the present level. Two decimals are
// always written, so 1.5 reads "1.50x".
void UI_PopupProgress::UpdateLevelUpUI()
{
  const DSGameProgress* progress = Progress();
  if (progress == nullptr)
  {
    return;
  }
  const std::array<std::pair<int, float>, 3> values = {{
      {LevelCalculator::GetUpgradeCostLevelCarSpeed(progress->LevelCarSpeed()),
       LevelCalculator::GetMultiplierCarSpeed(progress->LevelCarSpeed())},
      {LevelCalculator::GetUpgradeCostLevelBoostSpeed(progress->LevelBoostSpeed()),
       LevelCalculator::GetMultiplierBoostSpeed(progress->LevelBoostSpeed())},
      {LevelCalculator::GetUpgradeCostLevelBallSize(progress->LevelCannonBallSize()),
       LevelCalculator::GetMultiplierBallSize(progress->LevelCannonBallSize())},
  }};
  for (size_t i = 0; i < values.size(); ++i)
  {
    SetText(m_upgrades[i].Cost.Get(), std::to_string(values[i].first));
    SetText(m_upgrades[i].Value.Get(), fmt::format("{0:.2f}x", values[i].second));
  }
}

// The price comes from the level before the increase, and that one number is both charged and
// reported; worked out after the increase, it would be the next step's price. The level rises only
// once the payment has gone through.
void UI_PopupProgress::BuyUpgrade(eUpgrade _upgrade)
{
  DSGameProgress* progress = Progress();
  if (progress == nullptr)
  {
    return;
  }
  int cost = 0;
  const char* item = "";
  switch (_upgrade)
  {
    case eUpgrade::CarSpeed:
      cost = LevelCalculator::GetUpgradeCostLevelCarSpeed(progress->LevelCarSpeed());
      item = GAMECONSTANTS::ITEM_NAME_INCREASE_CAR_SPEED;
      break;
    case eUpgrade::BoostSpeed:
      cost = LevelCalculator::GetUpgradeCostLevelBoostSpeed(progress->LevelBoostSpeed());
      item = GAMECONSTANTS::ITEM_NAME_INCREASE_BOOST_SPEED;
      break;
    case eUpgrade::BallSize:
      cost = LevelCalculator::GetUpgradeCostLevelBallSize(progress->LevelCannonBallSize());
      item = GAMECONSTANTS::ITEM_NAME_INCREASE_CANNON_BALL_SIZE;
      break;
  }
  if (!progress->SpendCoins(cost))
  {
    return;  // not enough coins: nothing happens
  }
  switch (_upgrade)
  {
    case eUpgrade::CarSpeed:
      progress->IncreaseLevelCarSpeed();
      break;
    case eUpgrade::BoostSpeed:
      progress->IncreaseLevelBoostSpeed();
      break;
    case eUpgrade::BallSize:
      progress->IncreaseLevelCannonBallSize();
      break;
  }
  if (IAnalyticsEvents* analytics = IAnalyticsEvents::Find())
  {
    analytics->LogEventVirtualCurrencySpent(GAMECONSTANTS::VIRTUAL_CURRENCY_NAME, cost, item);
  }
  UpdateLevelUpUI();
}

// The end of the level is reported first, whichever path follows. If the question is asked, the
// bar waits for the answer.
void UI_PopupProgress::Shown()
{
  if (SingletonServiceAnalytics_Game* analytics = Analytics())
  {
    analytics->LogEventLevelEnd(RaceStats());
  }
  if (!ShowRateLevel())
  {
    AnimateShowProgress();
  }
}

bool UI_PopupProgress::ShowRateLevel()
{
  const DSGameProgress* progress = Progress();
  const SingletonGameSettings* settings = Settings();
  // The draw is made only for a won level never rated or skipped.
  const bool ask = RaceStats().Win && progress != nullptr && !progress->HasRatedLevel(m_levelPlayed) &&
                   settings != nullptr && MathHelpers::GetRandomProbability(settings->ProbRateLevel);
  SetActive(m_sectionRateLevel.Get(), ask);
  return ask;
}

// The section is hidden first, which takes the stars away before the reward is paid. The bar is
// started last, since Shown held it back for this answer.
void UI_PopupProgress::OnRateLevel(eRateLevel _rate)
{
  SetActive(m_sectionRateLevel.Get(), false);
  DSGameProgress* progress = Progress();
  if (progress != nullptr)
  {
    progress->SetHasRatedLevel(m_levelPlayed);
  }
  if (SingletonServiceAnalytics_Game* analytics = Analytics())
  {
    analytics->LogEventRateLevel(_rate, RaceStats());
  }
  const SingletonGameSettings* settings = Settings();
  const int reward = settings != nullptr ? settings->CoinRewardRateLevel : 0;
  if (progress != nullptr)
  {
    progress->CollectCoins(reward, "");  // not tripled, no earn report
  }
  GlobalEvents::OnSignalCoinCollected_Payload payload;
  payload.Num = reward;
  payload.ScreenPos = ScreenPointOf(m_txtRateReward.Get());
  GlobalEvents::OnSignalCoinCollected.Invoke(payload);
  AnimateShowProgress();
}

// Pays and reports nothing, unlike a rating, but it must still start the bar, or the bar would
// stay at its start box.
void UI_PopupProgress::OnRateLevelSkip()
{
  SetActive(m_sectionRateLevel.Get(), false);
  if (DSGameProgress* progress = Progress())
  {
    progress->SetHasRatedLevel(m_levelPlayed);  // a skipped level is never asked again
  }
  AnimateShowProgress();
}

// Moves the bar from the box set in SetupBar to m_end, which equals m_start after a loss. The
// result is false when there is no bar; the callers here do not use it.
bool UI_PopupProgress::AnimateShowProgress()
{
  LevelProgressAnimatorController* bar = m_progressBarAnimator.Get();
  return bar != nullptr && bar->Animate(m_end);
}

// The press itself pays nothing: the coins are credited in the callback given to Open. That
// callback holds a Ref and not a bare pointer, so it does nothing if the screen is gone by then.
void UI_PopupProgress::OpenCoinChest()
{
  UI_ChestCoins* chest = m_btnCollect.Get();
  if (chest == nullptr || !chest->CanOpen())
  {
    return;
  }
  chest->Open(
      [self = Platform::Ref<UI_PopupProgress>(this)]
      {
        if (UI_PopupProgress* popup = self.Get())
        {
          popup->OnCoinsCollected();
        }
      });
}

void UI_PopupProgress::OnCoinsCollected()
{
  if (DSGameProgress* progress = Progress())
  {
    progress->CollectCoins(m_coinReward, "");
  }
  GlobalEvents::OnSignalCoinCollected_Payload payload;
  payload.Num = m_coinReward;
  payload.ScreenPos = ScreenPointOf(m_btnCollect.Get());
  GlobalEvents::OnSignalCoinCollected.Invoke(payload);
  if (RaceStats().Position == 1)
  {
    RateAppHelpers::ShowRateAppDialogIfPossible();
  }
  // The delayed call captures a Ref to the button and not the popup, and checks it again when it
  // runs. EXECUTE is the choice for a popup that is inactive when the delay ends.
  Platform::Ref<Platform::Button> button = m_btnPressToContinue;
  ThreadsHelpers::Execute(
      this,
      [button]
      {
        if (Platform::Button* shown = button.Get())
        {
          shown->gameObject().SetActive(true);
        }
      },
      CONTINUE_DELAY_SECONDS, ThreadsHelpers::eActionIfInactive::EXECUTE);
}

void UI_PopupProgress::Continue()
{
  // Captures nothing from the popup, so the advert's callback can run it whether or not this
  // screen still exists.
  const auto loadLevel = []
  {
    if (SingletonFlowManager* flow = SingletonFlowManager::Get(false))
    {
      flow->LoadPlayerLevel(false);
    }
  };
  SingletonServiceAds* ads = Singleton<SingletonServiceAds>::TryGet();
  // The level is loaded by one route only. If the advert is accepted, its callback loads the
  // level, and the return keeps it from loading a second time. With no service, no advert ready or
  // a refused one, it loads at once.
  if (ads != nullptr && ads->IsInterstitialAdReady() &&
      ads->ShowInterstitialAd(SignalDelegate<int32_t>::FromFunction("UI_PopupProgress.Continue",
                                                                    [loadLevel](const int32_t&) { loadLevel(); })))
  {
    return;
  }
  loadLevel();
}

void UI_PopupProgress::Dismiss() { ListenToBar(false); }

// m_listeningToBar lets this be called repeatedly: a second Setup without a Dismiss between them
// does not register twice. Both directions build the delegates from the same object and methods,
// so that Unregister is given the ones that were registered.
void UI_PopupProgress::ListenToBar(bool _listen)
{
  LevelProgressAnimatorController* bar = m_progressBarAnimator.Get();
  if (bar == nullptr || _listen == m_listeningToBar)
  {
    return;
  }
  const auto unlocked = SignalDelegate<int>::Bind<&UI_PopupProgress::OnBarLevelUnlocked>(this);
  const auto complete = SignalDelegate<bool>::Bind<&UI_PopupProgress::OnBarComplete>(this);
  if (_listen)
  {
    bar->OnSignalAnimationLevelUnlocked.Register(unlocked);
    bar->OnSignalAnimationComplete.Register(complete);
  }
  else
  {
    bar->OnSignalAnimationLevelUnlocked.Unregister(unlocked);
    bar->OnSignalAnimationComplete.Unregister(complete);
  }
  m_listeningToBar = _listen;
}
}  // namespace Morvel
