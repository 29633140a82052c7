/*
 * Moves the player between scenes by asking the scene loader for one and changing the flow state
 * in that load's completion callback. LoadPlayerLevel leads to LoadLevel, which turns aside to the
 * terms scene when CheckTOS says so and otherwise finds the level's scene in the level table. Race
 * state signals choose the screens, and advert signals keep m_playingAd, which lets a pause caused
 * by an advert be told from the player leaving. The adverts, popups, weather and save may be
 * absent, so each lookup is checked for null before use.
 */
#include "flow/SingletonFlowManager.h"

#include "core/GlobalEvents.h"
#include "core/SingletonApplication.h"
#include "core/ThreadsHelpers.h"
#include "data/DSGameProgress.h"
#include "data/PlayerSave.h"
#include "flow/SingletonPopupManager.h"
#include "flow/SingletonSceneLoader.h"
#include "platform/runtime/Time.h"
#include "race/SingletonGameManager.h"
#include "race/SingletonGameSettings.h"
#include "race/SingletonWeatherController.h"
#include "services/SingletonServiceAds.h"
#include "services/SingletonServiceRemoteSettings_Game.h"
#include "services/SingletonServicesInitialiser.h"

namespace Morvel
{
namespace
{
// The services and the weather are looked up without an error line when absent: a boot
// without services (tests, tools) and a scene without weather are ordinary.
SingletonServiceAds* Ads() { return Singleton<SingletonServiceAds>::TryGet(); }
SingletonServicesInitialiser* Initialiser() { return Singleton<SingletonServicesInitialiser>::TryGet(); }

// Null when there is no save or the save holds no progress record; the callers then fall back to
// level 1 or do nothing.
DSGameProgress* Progress()
{
  PlayerSave* save = Singleton<PlayerSave>::TryGet();
  return save != nullptr && save->Has<DSGameProgress>() ? save->Get<DSGameProgress>() : nullptr;
}

void ShowPopup(ePopup _popup, bool _preserveCurrent)
{
  // A race run without screens (`--race`, tests) has no popup manager: nothing to show.
  SingletonPopupManager* popups = Singleton<SingletonPopupManager>::TryGet();
  // Asking again for the screen already up (the background the manager showed when it
  // woke) would change nothing.
  if (popups != nullptr && !popups->IsShowing(_popup))
  {
    popups->Show(_popup, _preserveCurrent);
  }
}

void SetWeatherNone()
{
  if (SingletonWeatherController* weather = Singleton<SingletonWeatherController>::TryGet())
  {
    weather->SetWeatherType(eWeather::None);
  }
}

}  // namespace

void SingletonFlowManager::OnAwake() { SetFlowState(eFlowState::Boot); }

void SingletonFlowManager::OnStart()
{
  if (!m_bootOnStart)
  {
    return;
  }
  if (SingletonServicesInitialiser* initialiser = Initialiser())
  {
    initialiser->Init();
  }
  // Every component of the boot scene has woken before any start step: the save and the
  // car catalogue are both ready here.
  PlayerSave* save = Singleton<PlayerSave>::Get(false);
  // A save that is already loaded is handled here, since OnPlayerLoaded is registered only further
  // down; saves loaded after that reach RefreshAllowedAds through the signal.
  if (save != nullptr && save->IsLoaded())
  {
    RefreshAllowedAds();
    if (DSGameProgress* progress = Progress())
    {
      progress->UnlockAllVIPCarModels();  // the player holds VIP status
    }
  }
  GlobalEvents::OnPlayerLoaded.Register(SignalDelegate<PlayerSave*>::Bind<&SingletonFlowManager::OnPlayerLoaded>(this));
  m_listeningToPlayerLoaded = true;
  LoadPlayerLevel(true);
}

// Each registration here needs its match in OnDisable, bound to the same method and object; a
// handler added here alone would still be called after the manager has gone.
void SingletonFlowManager::OnEnable()
{
  GlobalEvents::OnSignalGameStateChange.Register(
      SignalDelegate<eGameState>::Bind<&SingletonFlowManager::OnGameStateChange>(this));
  GlobalEvents::OnSignalInterstitialAdStarted.Register(
      SignalDelegate<int32_t>::Bind<&SingletonFlowManager::OnAdStarted>(this));
  GlobalEvents::OnSignalRewardedAdStarted.Register(
      SignalDelegate<int32_t>::Bind<&SingletonFlowManager::OnAdStarted>(this));
  GlobalEvents::OnSignalInterstitialAdComplete.Register(
      SignalDelegate<int32_t>::Bind<&SingletonFlowManager::OnInterstitialAdComplete>(this));
  GlobalEvents::OnSignalRewardedAdComplete.Register(
      SignalDelegate<bool>::Bind<&SingletonFlowManager::OnRewardedAdComplete>(this));
}

void SingletonFlowManager::OnDisable()
{
  GlobalEvents::OnSignalGameStateChange.Unregister(
      SignalDelegate<eGameState>::Bind<&SingletonFlowManager::OnGameStateChange>(this));
  GlobalEvents::OnSignalInterstitialAdStarted.Unregister(
      SignalDelegate<int32_t>::Bind<&SingletonFlowManager::OnAdStarted>(this));
  GlobalEvents::OnSignalRewardedAdStarted.Unregister(
      SignalDelegate<int32_t>::Bind<&SingletonFlowManager::OnAdStarted>(this));
  GlobalEvents::OnSignalInterstitialAdComplete.Unregister(
      SignalDelegate<int32_t>::Bind<&SingletonFlowManager::OnInterstitialAdComplete>(this));
  GlobalEvents::OnSignalRewardedAdComplete.Unregister(
      SignalDelegate<bool>::Bind<&SingletonFlowManager::OnRewardedAdComplete>(this));
  // OnPlayerLoaded is registered in OnStart, and only when the boot sequence runs, so the flag
  // tells whether there is anything to remove.
  if (m_listeningToPlayerLoaded)
  {
    // The boot scene's manager lives for the run; a copy torn down early must not be
    // called after it has gone.
    GlobalEvents::OnPlayerLoaded.Unregister(
        SignalDelegate<PlayerSave*>::Bind<&SingletonFlowManager::OnPlayerLoaded>(this));
    m_listeningToPlayerLoaded = false;
  }
}

// The field is set before the signal, so a listener that asks for FlowState() gets the new state.
// An unchanged state is signalled too: a level reloaded from InGame sends InGame again.
void SingletonFlowManager::SetFlowState(eFlowState _state)
{
  m_flowState = _state;
  DebugUtils::Log(std::string("Flow state: ") + ToString(_state), "SingletonFlowManager");
  GlobalEvents::OnSignalFlowStateChange.Invoke(_state);
}

int SingletonFlowManager::SavedLevel() const
{
  const DSGameProgress* progress = Progress();
  return progress != nullptr ? progress->Level() : 1;
}

// Without the splash the level is asked for at once, as for a restart from the pause screen. With
// it the load waits SPLASH_DELAY_SECONDS, and a manager destroyed meanwhile loads nothing.
void SingletonFlowManager::LoadPlayerLevel(bool _showSplash)
{
  if (!_showSplash)
  {
    // Every popup and the whole buffer go first, then the background comes back behind
    // the load (cleared after it, the background would be forced off with an error line
    // and the screen left bare until the level's first screen).
    if (SingletonPopupManager* popups = SingletonPopupManager::Get(false))
    {
      popups->ClearPopups(true);
    }
    ShowPopup(ePopup::Background, false);
    LoadLevel(SavedLevel());
    return;
  }
  ShowPopup(ePopup::Background, false);
  // The level is read when the wait is over: a save reloaded meanwhile decides it.
  ThreadsHelpers::Execute(
      this,
      [self = Platform::Ref<SingletonFlowManager>(this)]
      {
        if (SingletonFlowManager* flow = self.Get())
        {
          flow->LoadLevel(flow->SavedLevel());
        }
      },
      SPLASH_DELAY_SECONDS, ThreadsHelpers::eActionIfInactive::EXECUTE);
}

// The order matters: fetched settings are applied before the terms are checked, and when the terms
// scene takes over, m_currentLevel keeps its old value and no adverts are cached.
void SingletonFlowManager::LoadLevel(int _level)
{
  CheckRemoteSettingsNewVersionRequired();  // applies the latest fetched values
  if (CheckTOS(false))
  {
    return;
  }
  if (SingletonServiceAds* ads = Ads())
  {
    ads->CacheAds();
  }
  m_currentLevel = _level;
  const SingletonGameSettings* settings = SingletonGameSettings::Get(false);
  const LevelTypeDefinition* level = settings != nullptr ? settings->GetLevelTypeDefinition(_level) : nullptr;
  if (level == nullptr)
  {
    DebugUtils::LogError("No level table entry for level " + std::to_string(_level), "SingletonFlowManager");
    return;
  }
  LoadScene(level->Scene, &SingletonFlowManager::OnLevelLoaded);
}

// _completion runs on this manager once the load is done. The reference is tested first, because
// the load can outlast the manager.
void SingletonFlowManager::LoadScene(eScenes _scene, void (SingletonFlowManager::*_completion)())
{
  SingletonSceneLoader* loader = SingletonSceneLoader::Get(false);
  if (loader == nullptr)
  {
    return;
  }
  Platform::Ref<SingletonFlowManager> self(this);
  loader->AddScene(
      _scene, Platform::LoadSceneMode::Single, true,
      [self, _completion](eScenes, Platform::AsyncOperation&)
      {
        if (SingletonFlowManager* flow = self.Get())
        {
          (flow->*_completion)();
        }
      },
      true);
}

// True only when the version is strictly below the minimum: with a minimum of 120, version 119
// gives true and 120 gives false. A missing service or value counts as no demand.
bool SingletonFlowManager::CheckRemoteSettingsNewVersionRequired()
{
  auto* remote = Singleton<SingletonServiceRemoteSettings_Game>::TryGet();
  if (remote == nullptr)
  {
    return false;
  }
  remote->TryApplyRemoteSettings(true);
  int64_t minimum = 0;
  if (!remote->TryGetValue(RemoteSettings_KEYS::eKeys::VER_MIN, minimum))
  {
    return false;
  }
  return static_cast<int64_t>(SingletonApplication::VersionAsNum()) < minimum;
}

// LoadLevel passes false, so a level still loads while it is unknown whether the terms must be
// agreed; true sends the player to the terms scene in that case as well.
bool SingletonFlowManager::CheckTOS(bool _requestIfUnknown)
{
  const SingletonServicesInitialiser* initialiser = Initialiser();
  if (initialiser == nullptr)
  {
    return false;  // no services in this run: no terms to agree
  }
  if (initialiser->AreTermsAgreementRequired() || (_requestIfUnknown && initialiser->AreTermsAgreementUnknown()))
  {
    LoadTOS();
    return true;
  }
  return false;
}

void SingletonFlowManager::LoadTOS() { LoadScene(eScenes::TOS, &SingletonFlowManager::OnTOSLoaded); }

void SingletonFlowManager::LoadInventory() { LoadScene(eScenes::Inventory, &SingletonFlowManager::OnInventoryLoaded); }

void SingletonFlowManager::LoadStore() { LoadScene(eScenes::Store, &SingletonFlowManager::OnStoreLoaded); }

void SingletonFlowManager::OnLevelLoaded()
{
  SetFlowState(eFlowState::InGame);
  if (SingletonServiceAds* ads = Ads())
  {
    ads->ShowBannerAd();
  }
}

void SingletonFlowManager::OnTOSLoaded()
{
  SetFlowState(eFlowState::InTOS);
  SetWeatherNone();
  if (SingletonServiceAds* ads = Ads())
  {
    ads->HideBannerAd();
  }
  const SingletonServicesInitialiser* initialiser = Initialiser();
  // The privacy screen comes up only when the services say that no agreement is required; any
  // other answer, or no services at all, gives the terms screen.
  const bool notRequired = initialiser != nullptr && initialiser->AreTermsAgreementNotRequired();
  ShowPopup(notRequired ? ePopup::Privacy : ePopup::Terms, false);
}

void SingletonFlowManager::OnInventoryLoaded()
{
  ShowPopup(ePopup::Inventory, false);
  EnterMenuState(eFlowState::InInventory, true);
}

void SingletonFlowManager::OnStoreLoaded()
{
  ShowPopup(ePopup::Store, false);
  EnterMenuState(eFlowState::InStore, true);
}

void SingletonFlowManager::EnterMenuState(eFlowState _state, bool _showBanner)
{
  SetFlowState(_state);
  SetWeatherNone();
  if (SingletonServiceAds* ads = Ads(); ads != nullptr && _showBanner)
  {
    ads->ShowBannerAd();
  }
}

// Does nothing outside InTOS, so a call from another state does not reload the level. LoadLevel
// checks the terms again, and if they are still required the player returns to the terms scene.
void SingletonFlowManager::TOSClosed()
{
  if (m_flowState == eFlowState::InTOS)
  {
    LoadPlayerLevel(true);
  }
}

void SingletonFlowManager::RefreshAllowedAds()
{
  // VIP status removes banners and interstitials; rewarded adverts are always allowed.
  if (SingletonServiceAds* ads = Ads())
  {
    ads->SetAllowedAds(false, false, true);
  }
}

void SingletonFlowManager::IncreaseLevel()
{
  if (DSGameProgress* progress = Progress())
  {
    progress->IncreaseLevel();
  }
}

void SingletonFlowManager::OnPlayerLoaded(PlayerSave* const& /*_save*/) { RefreshAllowedAds(); }

// States not listed keep the screen that is up. Starting also takes away the banner that
// OnLevelLoaded showed.
void SingletonFlowManager::OnGameStateChange(const eGameState& _state)
{
  switch (_state)
  {
    case eGameState::PressPlayToStart:
      ShowPopup(ePopup::PressPlayToStart, false);
      break;
    case eGameState::StartFromLauncherQuestion:
      ShowPopup(ePopup::StartFromLauncher, false);
      break;
    case eGameState::Starting:
      ShowPopup(ePopup::Gameplay, false);
      if (SingletonServiceAds* ads = Ads())
      {
        ads->HideBannerAd();
      }
      break;
    case eGameState::End:
      ShowPopup(ePopup::Progress, false);
      break;
    default:
      break;
  }
}

void SingletonFlowManager::OnApplicationPause(bool _paused)
{
  const PlayerSave* save = Singleton<PlayerSave>::TryGet();
  if (!IsStarted() || save == nullptr || !save->IsLoaded())
  {
    return;
  }
  if (_paused)
  {
    // Copied now because the advert's completion signal may clear m_playingAd before OnResume
    // runs; the copy keeps a long advert from counting as time away.
    m_ignorePause = m_playingAd;
    m_lostFocusTime = Platform::Time::realtimeSinceStartup();
    return;
  }
  OnResume();
}

// Only a time away strictly above the limit reloads: paused at 100 s and back at 112 s gives 12,
// which is over 10; back at 110 s is not. From the terms scene and the store the game goes on
// however long the pause was.
void SingletonFlowManager::OnResume()
{
  const double away = Platform::Time::realtimeSinceStartup() - m_lostFocusTime;
  const bool longPauseInPlay = m_flowState == eFlowState::InGame || m_flowState == eFlowState::InInventory;
  if (longPauseInPlay && !m_ignorePause && away > PAUSE_RELOAD_SECONDS)
  {
    DebugUtils::Log("Back after " + std::to_string(away) + " s: reloading the save and the level",
                    "SingletonFlowManager");
    if (PlayerSave* save = Singleton<PlayerSave>::TryGet())
    {
      // The save must be read again before LoadPlayerLevel, which takes the level from it.
      save->LoadAll();
    }
    ShowPopup(ePopup::Background, true);
    LoadPlayerLevel(true);
  }
  // Cleared on every resume, reloaded or not, so one advert excuses one pause only.
  m_ignorePause = false;
  m_lostFocusTime = 0.0;
}
}  // namespace Morvel
