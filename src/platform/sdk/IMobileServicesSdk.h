#pragma once
// IMobileServicesSdk: the mobile-services SDK the game stands on: the SDK runtime, the
// region check, the global data-privacy consent, advertising (banner, interstitial,
// rewarded), local notifications and the store-review request. The engine holds one
// as a system (LocalMobileServices on the desktop); services reach it through Current().
//
// Every call is made on the main thread, and every callback and event is delivered on
// the main thread, possibly a few frames after the call that caused it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/runtime/EnumNameTable.h"

namespace Platform
{
class IMobileServicesSdk
{
 public:
  enum class eRegion : int32_t
  {
    Unknown = 0,
    InEEA = 1,
    NotInEEA = 2,
  };
  enum class eConsent : int32_t
  {
    Unknown = 0,
    Granted = 1,
    Revoked = 2,
  };
  enum class eAdEvent : int32_t
  {
    RewardedAdCompleted = 0,
    RewardedAdSkipped = 1,
    InterstitialAdCompleted = 2,
  };
  enum class eBannerPosition : int32_t
  {
    Bottom = 0,
  };

  struct NotificationContent
  {
    std::string title;
    std::string subtitle;
    std::string body;
    std::string categoryId;
    std::string smallIcon;
    std::string largeIcon;
  };
  // A local date and time as seconds of the local wall clock since 1970-01-01 00:00
  // (the clock's reading, not an instant: daylight-saving shifts move it).
  struct PendingNotification
  {
    int64_t id = 0;
    int64_t triggerLocalSeconds = 0;
    NotificationContent content;
  };

  virtual ~IMobileServicesSdk() = default;

  // The engine's mobile-services SDK, or none.
  static IMobileServicesSdk* Current()
  {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->GetSystem<IMobileServicesSdk>() : nullptr;
  }

  // Runtime.
  virtual void InitRuntime() = 0;
  virtual bool IsRuntimeInitialised() const = 0;

  // Region check: the answer arrives later through the callback.
  virtual void CheckEEARegion(std::function<void(eRegion)> _onResult) = 0;

  // Global data-privacy consent, kept between runs.
  virtual eConsent GetGlobalConsent() const = 0;
  virtual void GrantGlobalConsent() = 0;
  virtual void RevokeGlobalConsent() = 0;

  // Advertising.
  virtual int Subscribe(eAdEvent _event, std::function<void()> _handler) = 0;
  virtual void Unsubscribe(int _subscription) = 0;
  virtual void LoadInterstitialAd() = 0;
  virtual void LoadRewardedAd() = 0;
  virtual bool IsInterstitialAdReady() const = 0;
  virtual bool IsRewardedAdReady() const = 0;
  virtual void ShowInterstitialAd() = 0;
  virtual void ShowRewardedAd() = 0;
  virtual void ShowBannerAd(eBannerPosition _position) = 0;
  virtual void HideBannerAd() = 0;
  virtual void GrantAdsDataPrivacyConsent() = 0;
  virtual void RevokeAdsDataPrivacyConsent() = 0;
  virtual eConsent GetAdsDataPrivacyConsent() const = 0;

  // Local notifications.
  virtual void InitLocalNotifications() = 0;
  // The id of the scheduled notification; 0 when it could not be kept.
  virtual int64_t ScheduleLocalNotification(int64_t _triggerLocalSeconds, const NotificationContent& _content) = 0;
  virtual void CancelAllPendingLocalNotifications() = 0;
  virtual void GetPendingLocalNotifications(std::function<void(std::vector<PendingNotification>)> _callback) = 0;

  // Store review.
  virtual bool IsRatingRequestDisabled() const = 0;
  virtual int GetThisYearRemainingRequests() const = 0;
  virtual bool CanRequestRating() const = 0;
  // UTC seconds since 1970 of the last request; none before the first.
  virtual std::optional<int64_t> GetLastRequestTimeUtc() const = 0;
  virtual void RequestRating() = 0;
};

constexpr auto NameTable(IMobileServicesSdk::eRegion)
{
  using enum IMobileServicesSdk::eRegion;
  return EnumNameTable<IMobileServicesSdk::eRegion>::Of(
      {{Unknown, "Unknown"}, {InEEA, "InEEA"}, {NotInEEA, "NotInEEA"}});
}
inline const char* ToString(IMobileServicesSdk::eRegion _value) { return EnumName(_value, "Unknown"); }
constexpr auto NameTable(IMobileServicesSdk::eConsent)
{
  using enum IMobileServicesSdk::eConsent;
  return EnumNameTable<IMobileServicesSdk::eConsent>::Of(
      {{Unknown, "Unknown"}, {Granted, "Granted"}, {Revoked, "Revoked"}});
}
inline const char* ToString(IMobileServicesSdk::eConsent _value) { return EnumName(_value, "Unknown"); }
}  // namespace Platform
