/*
 * Runs banner, interstitial and rewarded adverts over the mobile-services SDK. Loading and showing
 * are separate steps: CacheAds requests the full-screen adverts, and a Show method refuses one
 * that is not ready. The end of an advert comes back through the subscriptions made in OnInit,
 * which raise the game's completion signal and then request the next advert. A coroutine polls for
 * a ready rewarded advert and signals it. The m_adsAllowed flags decide which kinds may load or
 * show, while the player's consent only sets the privacy choice passed to the SDK. Nothing loads
 * or shows before Init.
 */
#include "services/SingletonServiceAds.h"

#include "platform/sdk/IMobileServicesSdk.h"
#include "services/ServicesData.h"
#include "services/SingletonServiceAnalytics_Game.h"

namespace Morvel
{
namespace
{
using Sdk = Platform::IMobileServicesSdk;

}  // namespace

bool SingletonServiceAds::IsAllowedImp()
{
  // A missing privacy record counts as no consent; the base class recomputes the status when the
  // player data are loaded.
  const DSPrivacy* privacy = ServicesData::Privacy();
  return privacy != nullptr && DSPrivacy::IsAllowed(privacy->TargetedAdsAgreed());
}

void SingletonServiceAds::UpdateStatus(eServiceStatus /*_status*/)
{
  Sdk* sdk = Sdk::Current();
  // The base class also runs this hook when only the consent bit changes, which can happen before
  // Init. Init sets its flag before its first recompute, so the choice reaches the SDK before
  // OnInit requests any advert.
  if (!IsInitialised() || sdk == nullptr)
  {
    return;
  }
  if (IsAllowed())
  {
    DebugUtils::Log("Granting EasyMobile Ads Consent");
    sdk->GrantAdsDataPrivacyConsent();
  }
  else
  {
    DebugUtils::Log("Revoking EasyMobile Ads Consent");
    sdk->RevokeAdsDataPrivacyConsent();
  }
}

void SingletonServiceAds::OnInit()
{
  if (Sdk* sdk = Sdk::Current())
  {
    Platform::Ref<SingletonServiceAds> self(this);
    // Wraps a call on this service into a callback without arguments. It holds a Ref instead of
    // this, so an event that arrives after the service has gone does nothing.
    auto on = [self](auto _call)
    {
      return [self, _call]()
      {
        if (SingletonServiceAds* live = self.Get())
        {
          _call(*live);
        }
      };
    };
    // Completed and skipped share one handler, and the flag says whether the reward was earned.
    // The ids are kept for UnsubscribeFromSdk.
    m_subscriptions[0] = sdk->Subscribe(Sdk::eAdEvent::RewardedAdCompleted,
                                        on([](SingletonServiceAds& _ads) { _ads.OnRewardedAdEnded(true); }));
    m_subscriptions[1] = sdk->Subscribe(Sdk::eAdEvent::RewardedAdSkipped,
                                        on([](SingletonServiceAds& _ads) { _ads.OnRewardedAdEnded(false); }));
    m_subscriptions[2] = sdk->Subscribe(Sdk::eAdEvent::InterstitialAdCompleted,
                                        on([](SingletonServiceAds& _ads) { _ads.OnInterstitialAdCompleted(); }));
  }
  StartCoroutine(ReadinessRoutine(Platform::Ref<SingletonServiceAds>(this), READINESS_PERIOD_SECONDS));
  CacheAds();
}

// The Ref is copied into the coroutine's frame and asked again after each wait, so the loop ends
// by itself once the service is gone.
Platform::Routine SingletonServiceAds::ReadinessRoutine(Platform::Ref<SingletonServiceAds> _self, float _period)
{
  while (SingletonServiceAds* ads = _self.Get())
  {
    ads->CheckReadiness();
    co_await Platform::WaitForSeconds(_period);
  }
}

// Turns polling into one signal per ready spell: ready, ready, not ready, ready raises it twice.
// The flag is set before Invoke, so a listener that leads back here cannot raise it again.
void SingletonServiceAds::CheckReadiness()
{
  if (!IsRewardedAdReady())
  {
    m_rewardedAdsReadyEventInvoked = false;
  }
  else if (!m_rewardedAdsReadyEventInvoked)
  {
    m_rewardedAdsReadyEventInvoked = true;
    GlobalEvents::OnSignalRewardedAdReady.Invoke(true);
  }
}

void SingletonServiceAds::CacheAds()
{
  // SetAllowedAds can be called before Init. Returning here keeps the asserts of the Cache methods
  // quiet, and OnInit calls this again.
  if (!IsInitialised())
  {
    return;
  }
  if (m_adsAllowed_RewardedAds && !IsRewardedAdReady())
  {
    CacheRewardedAd();
  }
  if (m_adsAllowed_Interstitial && !IsInterstitialAdReady())
  {
    CacheInterstitialAd();
  }
}

bool SingletonServiceAds::CacheRewardedAd()
{
  DebugUtils::Assert(IsInitialised(), "Requested Rewarded Ad cache when not initialised", this);
  Sdk* sdk = Sdk::Current();
  if (!m_adsAllowed_RewardedAds || !IsInitialised() || sdk == nullptr)
  {
    return false;
  }
  // The true returned after this means a load was requested, not that an advert is ready.
  sdk->LoadRewardedAd();
  return true;
}

bool SingletonServiceAds::CacheInterstitialAd()
{
  DebugUtils::Assert(IsInitialised(), "Requested Interstitial Ad cache when not initialised", this);
  Sdk* sdk = Sdk::Current();
  if (!m_adsAllowed_Interstitial || !IsInitialised() || sdk == nullptr)
  {
    return false;
  }
  sdk->LoadInterstitialAd();
  return true;
}

bool SingletonServiceAds::IsRewardedAdReady() const
{
  const Sdk* sdk = Sdk::Current();
  // Disallowing the kind makes this false even while the SDK holds a loaded advert.
  return m_adsAllowed_RewardedAds && IsInitialised() && sdk != nullptr && sdk->IsRewardedAdReady();
}

bool SingletonServiceAds::IsInterstitialAdReady() const
{
  const Sdk* sdk = Sdk::Current();
  return m_adsAllowed_Interstitial && IsInitialised() && sdk != nullptr && sdk->IsInterstitialAdReady();
}

void SingletonServiceAds::SetAllowedAds(bool _isBannerAllowed, bool _isInterstitialAllowed, bool _isRewardedAdsAllowed)
{
  m_adsAllowed_Banner = _isBannerAllowed;
  m_adsAllowed_Interstitial = _isInterstitialAllowed;
  m_adsAllowed_RewardedAds = _isRewardedAdsAllowed;
  // The flags are stored first, so only the kinds now allowed are requested. A visible banner that
  // is no longer allowed is taken down, but a newly allowed one waits for ShowBannerAd.
  CacheAds();
  if (!m_adsAllowed_Banner && m_bannerVisible)
  {
    HideBannerAd();
  }
}

bool SingletonServiceAds::ShowInterstitialAd(const SignalDelegate<int32_t>& _interstitialAdCompleteCallback)
{
  Sdk* sdk = Sdk::Current();
  if (!m_adsAllowed_Interstitial || !IsInitialised() || sdk == nullptr)
  {
    DebugUtils::Assert(false, "Requested interstitial ad when not enabled/initialised!", this);
    return false;
  }
  // This comes before the count, the signal and the analytics event, so a refused call leaves no
  // trace in them.
  if (!sdk->IsInterstitialAdReady())
  {
    DebugUtils::LogWarning("Showing Interstitial Ads - Not Ready", this);
    return false;
  }
  DebugUtils::Log("Showing Interstitial Ads", this);
  ++m_numInterstitialAdsShown;
  GlobalEvents::OnSignalInterstitialAdStarted.Invoke(m_numInterstitialAdsShown);
  if (SingletonServiceAnalytics_Game* analytics = ServicesData::Find<SingletonServiceAnalytics_Game>())
  {
    analytics->LogEventInterstitialAd(m_numInterstitialAdsShown);
  }
  if (_interstitialAdCompleteCallback.IsSet())
  {
    // Registered before the advert is shown, so the callback is in place however soon the end is
    // reported; ClearOnInvocation drops it after one signal. A call that returned false has
    // registered nothing, so its callback will not run for it.
    GlobalEvents::OnSignalInterstitialAdComplete.Register(_interstitialAdCompleteCallback,
                                                          eSignalRegistrationType::ClearOnInvocation);
  }
  sdk->ShowInterstitialAd();
  return true;
}

bool SingletonServiceAds::ShowRewardedAd(const SignalDelegate<bool>& _rewardedAdClosedCallback)
{
  Sdk* sdk = Sdk::Current();
  if (!m_adsAllowed_RewardedAds || !IsInitialised() || sdk == nullptr)
  {
    DebugUtils::Assert(false, "Requested rewarded ad when not enabled/initialised!", this);
    return false;
  }
  if (m_showingRewardedAd)
  {
    DebugUtils::Assert(false, "Requested to show rewarded ad while already in progress!", this);
    return false;
  }
  if (!sdk->IsRewardedAdReady())
  {
    DebugUtils::LogWarning("Showing Rewarded Ads - Not Ready", this);
    return false;
  }
  DebugUtils::Log("Showing Rewarded Ads", this);
  ++m_numRewardedAdsShown;
  GlobalEvents::OnSignalRewardedAdStarted.Invoke(m_numRewardedAdsShown);
  if (SingletonServiceAnalytics_Game* analytics = ServicesData::Find<SingletonServiceAnalytics_Game>())
  {
    analytics->LogEventRewardedAd(m_numRewardedAdsShown);
  }
  // Blocks a second rewarded advert until OnRewardedAdEnded clears it, and must be set before the
  // SDK call because that handler asserts it.
  m_showingRewardedAd = true;
  if (_rewardedAdClosedCallback.IsSet())
  {
    GlobalEvents::OnSignalRewardedAdComplete.Register(_rewardedAdClosedCallback,
                                                      eSignalRegistrationType::ClearOnInvocation);
  }
  sdk->ShowRewardedAd();
  return true;
}

void SingletonServiceAds::OnRewardedAdEnded(bool _rewarded)
{
  DebugUtils::Assert(m_showingRewardedAd, "Rewarded Ad completed but not set as showing!", this);
  // Cleared before the signal, so a listener that asks for another rewarded advert is not refused
  // as already showing. The next load is requested after the listeners have run.
  m_showingRewardedAd = false;
  GlobalEvents::OnSignalRewardedAdComplete.Invoke(_rewarded);
  CacheRewardedAd();
}

void SingletonServiceAds::OnInterstitialAdCompleted()
{
  // Sends the running count that ShowInterstitialAd raised; it is not raised again here.
  GlobalEvents::OnSignalInterstitialAdComplete.Invoke(m_numInterstitialAdsShown);
  CacheInterstitialAd();
}

// Lets a caller drop its callback while the advert is still on screen. The advert runs on, and
// OnRewardedAdEnded still clears the flag and signals the other listeners.
void SingletonServiceAds::DeregisterRewardedAdClosedCallback(const SignalDelegate<bool>& _callback)
{
  DebugUtils::Assert(m_showingRewardedAd, "Request deregister Rewarded Ad callback but not showing!", this);
  const bool registered = GlobalEvents::OnSignalRewardedAdComplete.IsRegistered(_callback);
  DebugUtils::Assert(registered, "Request deregister Rewarded Ad callback but not set!", this);
  if (registered)
  {
    GlobalEvents::OnSignalRewardedAdComplete.Unregister(_callback);
  }
}

bool SingletonServiceAds::ShowBannerAd()
{
  Sdk* sdk = Sdk::Current();
  // A banner that is already up also gives false, so true means that this call put it there.
  if (m_bannerVisible || !m_adsAllowed_Banner || !IsInitialised() || sdk == nullptr)
  {
    return false;
  }
  m_bannerVisible = true;
  sdk->ShowBannerAd(Sdk::eBannerPosition::Bottom);
  return true;
}

bool SingletonServiceAds::HideBannerAd()
{
  Sdk* sdk = Sdk::Current();
  // The allowed flag is left out of this test on purpose of order: SetAllowedAds clears it before
  // calling here, and testing it would leave the banner up.
  if (!m_bannerVisible || !IsInitialised() || sdk == nullptr)
  {
    return false;
  }
  m_bannerVisible = false;
  sdk->HideBannerAd();
  return true;
}

void SingletonServiceAds::UnsubscribeFromSdk()
{
  if (Sdk* sdk = Sdk::Current())
  {
    for (int& subscription : m_subscriptions)
    {
      // A zero id marks an empty slot, so a second call finds nothing to unsubscribe.
      if (subscription != 0)
      {
        sdk->Unsubscribe(subscription);
        subscription = 0;
      }
    }
  }
}

void SingletonServiceAds::OnDestroy()
{
  UnsubscribeFromSdk();
  // This override replaces the base version, which must still run to remove the player-data
  // listeners.
  SingletonService::OnDestroy();
}
}  // namespace Morvel
