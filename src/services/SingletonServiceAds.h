#pragma once
// SingletonServiceAds: banner, interstitial and rewarded adverts through the
// mobile-services SDK. Started only by the region-gated step of the start-up (terms
// agreed or not required); before that every request is refused. The targeted-ads
// consent does not stop adverts: it decides whether the SDK may personalise them, and
// the status hook passes it on at once.
//
// Interstitial and rewarded adverts are loaded ahead and loaded again after each one. A
// routine checks every 5 seconds whether a rewarded advert is ready and raises
// OnSignalRewardedAdReady once per stretch of readiness. Counters of the adverts shown
// grow for the life of the process. At most one rewarded advert is in progress.

#include <cstdint>

#include "core/SignalDelegate.h"
#include "platform/runtime/Routine.h"
#include "services/SingletonService.h"

namespace Morvel
{
class SingletonServiceAds : public SingletonService<SingletonServiceAds>
{
 public:
  using SingletonService<SingletonServiceAds>::UpdateStatus;
  static constexpr float READINESS_PERIOD_SECONDS = 5.0F;

  void SetAllowedAds(bool _isBannerAllowed, bool _isInterstitialAllowed, bool _isRewardedAdsAllowed);
  void CacheAds();
  bool CacheInterstitialAd();
  bool CacheRewardedAd();
  bool IsInterstitialAdReady() const;
  bool IsRewardedAdReady() const;
  bool ShowInterstitialAd(const SignalDelegate<int32_t>& _interstitialAdCompleteCallback);
  bool ShowRewardedAd(const SignalDelegate<bool>& _rewardedAdClosedCallback);
  void DeregisterRewardedAdClosedCallback(const SignalDelegate<bool>& _callback);
  bool ShowBannerAd();
  bool HideBannerAd();

  bool IsShowingRewardedAd() const { return m_showingRewardedAd; }
  bool IsBannerVisible() const { return m_bannerVisible; }
  int NumInterstitialAdsShown() const { return m_numInterstitialAdsShown; }
  int NumRewardedAdsShown() const { return m_numRewardedAdsShown; }

  void OnDestroy() override;

 protected:
  void OnInit() override;
  bool IsAllowedImp() override;
  void UpdateStatus(eServiceStatus _status) override;

 private:
  static Platform::Routine ReadinessRoutine(Platform::Ref<SingletonServiceAds> _self, float _period);
  void CheckReadiness();
  void OnRewardedAdEnded(bool _rewarded);
  void OnInterstitialAdCompleted();
  void UnsubscribeFromSdk();

  bool m_adsAllowed_Banner = false;
  bool m_adsAllowed_Interstitial = false;
  bool m_adsAllowed_RewardedAds = false;
  bool m_showingRewardedAd = false;
  bool m_rewardedAdsReadyEventInvoked = false;
  bool m_bannerVisible = false;
  int32_t m_numInterstitialAdsShown = 0;
  int32_t m_numRewardedAdsShown = 0;
  int m_subscriptions[3] = {0, 0, 0};
};
}  // namespace Morvel
