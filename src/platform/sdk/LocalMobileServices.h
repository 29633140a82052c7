#pragma once
// LocalMobileServices: the mobile-services SDK on the desktop, as an engine system.
//   - runtime and region check: the region is a setting (unknown / in the EEA / outside),
//     answered a few frames after the question;
//   - global and advertising consent: kept in "consent.json" in the data folder;
//   - adverts: LocalAdNetwork, drawn by the screens (CanvasSdkScreens unless a test gives
//     its own);
//   - local notifications: kept in the services database; those that fall due while the
//     game runs go to the desktop's notification service;
//   - store review: the limits (switched off by the player, requests per year, days
//     between requests, the last request) kept in the services database, and the
//     question shown on screen, whose Rate button opens the store page.
// Everything runs on the main thread: the system's frame start delivers what is due.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/EngineSystem.h"
#include "platform/sdk/DesktopNotifier.h"
#include "platform/sdk/IMobileServicesSdk.h"
#include "platform/sdk/ISdkScreens.h"
#include "platform/sdk/LocalAdNetwork.h"
#include "platform/sdk/MainThreadQueue.h"
#include "platform/sdk/MobileServicesSettings.h"
#include "platform/sdk/NotificationStore.h"
#include "platform/sdk/ServicesDatabase.h"

namespace Platform
{
class LocalMobileServices final : public EngineSystem, public IMobileServicesSdk
{
 public:
  static constexpr const char* CONSENT_FILENAME = "consent.json";
  static constexpr const char* NOTIFICATION_APP_NAME = "Cannonhill";
  static constexpr double DELIVERY_CHECK_SECONDS = 1.0;

  explicit LocalMobileServices(MobileServicesSettings _settings, std::unique_ptr<ISdkScreens> _screens = nullptr);
  ~LocalMobileServices() override;

  void OnFrameStart() override;

  void InitRuntime() override;
  bool IsRuntimeInitialised() const override { return m_runtimeInitialised; }
  void CheckEEARegion(std::function<void(eRegion)> _onResult) override;
  eConsent GetGlobalConsent() const override { return m_globalConsent; }
  void GrantGlobalConsent() override;
  void RevokeGlobalConsent() override;

  int Subscribe(eAdEvent _event, std::function<void()> _handler) override;
  void Unsubscribe(int _subscription) override;
  void LoadInterstitialAd() override { m_ads.Load(LocalAdNetwork::eSlot::Interstitial); }
  void LoadRewardedAd() override { m_ads.Load(LocalAdNetwork::eSlot::Rewarded); }
  bool IsInterstitialAdReady() const override { return m_ads.IsReady(LocalAdNetwork::eSlot::Interstitial); }
  bool IsRewardedAdReady() const override { return m_ads.IsReady(LocalAdNetwork::eSlot::Rewarded); }
  void ShowInterstitialAd() override;
  void ShowRewardedAd() override;
  void ShowBannerAd(eBannerPosition _position) override;
  void HideBannerAd() override { m_ads.HideBanner(); }
  void GrantAdsDataPrivacyConsent() override;
  void RevokeAdsDataPrivacyConsent() override;
  eConsent GetAdsDataPrivacyConsent() const override { return m_adsConsent; }

  void InitLocalNotifications() override;
  int64_t ScheduleLocalNotification(int64_t _triggerLocalSeconds, const NotificationContent& _content) override;
  void CancelAllPendingLocalNotifications() override;
  void GetPendingLocalNotifications(std::function<void(std::vector<PendingNotification>)> _callback) override;

  bool IsRatingRequestDisabled() const override;
  int GetThisYearRemainingRequests() const override;
  bool CanRequestRating() const override;
  std::optional<int64_t> GetLastRequestTimeUtc() const override;
  void RequestRating() override;

  ISdkScreens& screens() { return *m_screens; }
  LocalAdNetwork& ads() { return m_ads; }
  const MobileServicesSettings& settings() const { return m_settings; }
  // Why the services database could not be opened; empty when it is open.
  const std::string& databaseError() const { return m_databaseError; }
  int NotificationsShown() const { return m_notificationsShown; }

 private:
  void Raise(eAdEvent _event);
  void LoadConsentFile();
  void SaveConsentFile();
  bool EnsureDatabase();
  void DeliverDueNotifications();
  void AnswerReview(ISdkScreens::eReviewAnswer _answer);

  MobileServicesSettings m_settings;
  std::unique_ptr<ISdkScreens> m_screens;
  LocalAdNetwork m_ads;
  MainThreadQueue m_queue;
  bool m_runtimeInitialised = false;
  eConsent m_globalConsent = eConsent::Unknown;
  eConsent m_adsConsent = eConsent::Unknown;
  std::map<int, std::pair<eAdEvent, std::function<void()>>> m_subscriptions;
  int m_nextSubscription = 1;
  ServicesDatabase m_db;
  std::string m_databaseError;
  std::unique_ptr<NotificationStore> m_notifications;
  DesktopNotifier m_notifier;
  bool m_notificationsInitialised = false;
  double m_nextDeliveryCheck = 0.0;
  int m_notificationsShown = 0;
};
}  // namespace Platform
