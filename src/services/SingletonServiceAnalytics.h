#pragma once
// SingletonServiceAnalytics<T>: the game's analytics events, through the app-backend SDK.
// Collection at the SDK follows the player's analytics consent: the status hook switches
// it on and off, telling the collector itself ("Analytics" with analytics = 1 after it
// comes on, = 0 before it goes off). Every event method except the licence agreement
// does nothing unless the service is Enabled; the licence agreement always reaches the
// SDK, whose collection switch decides whether it leaves the game.
//
// The service is also the player data's IAnalyticsEvents (coins earned and spent, cars
// selected and unlocked) from its start on.

#include <string>
#include <vector>

#include "data/DateTime.h"
#include "data/IAnalyticsEvents.h"
#include "platform/sdk/IAppBackendSdk.h"
#include "services/SingletonService.h"

namespace Morvel
{
template <class T>
class SingletonServiceAnalytics : public SingletonService<T>, public IAnalyticsEvents
{
 public:
  using Parameter = Platform::IAppBackendSdk::Parameter;
  using SingletonService<T>::UpdateStatus;

  static int64_t FromBool(bool _flag) { return _flag ? 1 : 0; }

  void LogEventLicenseAgreed(int _version, const DateTime& _timestamp, const std::string& _userID);
  void LogEventTermsOpened(const std::string& _userID, const std::string& _sessionID, const std::string& _token);
  void LogSupportMailSent(const std::string& _userID, const std::string& _sessionID, const std::string& _token);
  void LogEventConsentChanged(bool _targetedAds);
  void LogEventInterstitialAd(int _numInterstitialAds);
  void LogEventRewardedAd(int _numRewardedAds);
  void LogEventVirtualCurrencyEarn(const std::string& _virtualCurrencyName, int _amount,
                                   const std::string& _source) override;
  void LogEventVirtualCurrencySpent(const std::string& _virtualCurrencyName, int _amount,
                                    const std::string& _itemName) override;
  void LogEventLevelUp(const std::string& _character, int _level);
  void LogEventSelectContent(const std::string& _contentType, const std::string& _itemID) override;
  void LogEventUnlockContent(const std::string& _contentType, const std::string& _itemID,
                             const std::string& _unlockMode) override;

  // Collection is switched on at the SDK (by the last status change).
  bool IsCollecting() const { return m_enabled; }

  void OnDestroy() override;
  void OnApplicationQuit() override;

 protected:
  void OnAwake() override;
  void OnInit() override;
  bool IsAllowedImp() override;
  void UpdateStatus(eServiceStatus _status) override;

  // Hands an event to the SDK when the service is Enabled.
  void LogGated(const std::string& _name, const std::vector<Parameter>& _parameters);
  static Platform::IAppBackendSdk* Sdk() { return Platform::IAppBackendSdk::Current(); }

 private:
  void SetUserIdentity();
  void WithdrawFromPlayerData();

  bool m_enabled = false;
};
}  // namespace Morvel

#include "services/SingletonServiceAnalytics.inl"
