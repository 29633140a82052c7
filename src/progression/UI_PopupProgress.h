#pragma once
// UI_PopupProgress: the level-end screen. It pays the race's coins through the coin
// chest (credited when the chest's opening animation ends, and continue appears a
// second later), shows the earned key, throws confetti for a win, moves the progress
// bar over the current run of levels (numbers and pictures of the level table), sells
// the three upgrades from level 4 on, now and then asks for a rating of a won level, and
// continues to the next race, through an interstitial advert when one is ready.

#include <array>

#include "flow/Popup.h"
#include "services/eRateLevel.h"

namespace Platform
{
class GameObject;
class Image;
class Text;
class UIImageBox;
}  // namespace Platform

namespace Morvel
{
class LevelProgressAnimatorController;
class UI_ChestCoins;

class UI_PopupProgress : public Popup
{
 public:
  static constexpr const char* SCREEN = "screens/progress";

  // The bar's first and last box (counted from 1) and the level numbers of its boxes.
  int BarStart() const { return m_start; }
  int BarEnd() const { return m_end; }

  void Awake() override;

 protected:
  void DeclareButtonActions() override;
  void Setup() override;
  void Shown() override;
  void Hidden() override {}
  void Dismiss() override;

 private:
  struct Upgrade
  {
    Platform::Ref<Platform::Button> Button;
    Platform::Ref<Platform::Text> Cost;
    Platform::Ref<Platform::Text> Value;
  };
  enum class eUpgrade
  {
    CarSpeed,
    BoostSpeed,
    BallSize
  };

  void AddBehaviours();
  void FindWidgets();
  void SetupRewards();
  void SetupBar();
  void UpdateLevelUpUI();
  void BuyUpgrade(eUpgrade _upgrade);
  bool ShowRateLevel();
  void OnRateLevel(eRateLevel _rate);
  void OnRateLevelSkip();
  bool AnimateShowProgress();
  void OpenCoinChest();
  void OnCoinsCollected();
  void Continue();
  void OnBarLevelUnlocked(const int& /*_box*/) {}
  void OnBarComplete(const bool& /*_last*/) {}
  void ListenToBar(bool _listen);

  Platform::Ref<Platform::Button> m_btnPressToContinue;
  Platform::Ref<Platform::Text> m_txtResult;
  Platform::Ref<UI_ChestCoins> m_btnCollect;
  Platform::Ref<Platform::Text> m_txtCollectCoinReward;
  std::array<Upgrade, 3> m_upgrades;
  Platform::Ref<Platform::GameObject> m_sectionUpgrades;
  Platform::Ref<Platform::GameObject> m_sectionUpgradesOnLevel4;
  Platform::Ref<LevelProgressAnimatorController> m_progressBarAnimator;
  std::array<Platform::Ref<Platform::Text>, 4> m_levelTexts;             // A, A2, A3, B
  std::array<Platform::Ref<Platform::UIImageBox>, 4> m_levelThumbnails;  // A, A2, A3, B
  Platform::Ref<Platform::GameObject> m_keyReward;
  Platform::Ref<Platform::GameObject> m_confetti;
  Platform::Ref<Platform::GameObject> m_sectionRateLevel;
  Platform::Ref<Platform::Text> m_txtRateReward;
  Platform::Ref<Platform::UIImageBox> m_thumbnailRate;
  std::array<Platform::Ref<Platform::Button>, 3> m_rateStars;  // low, medium, high
  Platform::Ref<Platform::Button> m_rateSkip;

  int m_levelPlayed = 0;
  int m_start = 0;
  int m_end = 0;
  int m_coinReward = 0;
  bool m_listeningToBar = false;
};
}  // namespace Morvel
