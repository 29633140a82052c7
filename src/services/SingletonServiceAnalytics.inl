// The template members of SingletonServiceAnalytics<T>.

#include "platform/sdk/AnalyticsNames.h"
#include "services/AnalyticsEvents.h"
#include "services/ServicesData.h"

namespace Morvel
{
template <class T>
void SingletonServiceAnalytics<T>::OnAwake()
{
  if (Platform::IAppBackendSdk* sdk = Sdk())
  {
    sdk->SetAnalyticsCollectionEnabled(false);
  }
}

template <class T>
void SingletonServiceAnalytics<T>::OnInit()
{
  SetUserIdentity();
  IAnalyticsEvents::SetService(this);
}

template <class T>
bool SingletonServiceAnalytics<T>::IsAllowedImp()
{
  const DSPrivacy* privacy = ServicesData::Privacy();
  return privacy != nullptr && DSPrivacy::IsAllowed(privacy->AnalyticsAgreed());
}

template <class T>
void SingletonServiceAnalytics<T>::SetUserIdentity()
{
  const DSPrivacy* privacy = ServicesData::Privacy();
  Platform::IAppBackendSdk* sdk = Sdk();
  if (privacy == nullptr || sdk == nullptr)
  {
    return;
  }
  sdk->SetUserId(privacy->UserID());
  sdk->SetUserProperty(AnalyticsEvents::UserProperties::INSTALLATION_ID, privacy->UserID());
}

template <class T>
void SingletonServiceAnalytics<T>::UpdateStatus(eServiceStatus _status)
{
  using AnalyticsEvents::EventConsent;
  const bool on = HasFlag(_status, eServiceStatus::Allowed);
  const DSPrivacy* privacy = ServicesData::Privacy();
  const DSPrivacy::eConsentStatus ads =
      privacy != nullptr ? privacy->TargetedAdsAgreed() : DSPrivacy::eConsentStatus::Default;
  const std::string userId = privacy != nullptr ? privacy->UserID() : std::string();
  DebugUtils::Log(std::string("Firebase Service Analytics Consent: [") + (on ? "ON" : "OFF") + "]");
  DebugUtils::Log(std::string("Firebase Service Analytics Ads Consent: [") + ServicesData::ConsentName(ads) + "]");
  Platform::IAppBackendSdk* sdk = Sdk();
  if (sdk == nullptr)
  {
    m_enabled = on;
    return;
  }
  sdk->SetUserProperty(Platform::IAppBackendSdk::USER_PROPERTY_ALLOW_AD_PERSONALIZATION,
                       DSPrivacy::IsAllowed(ads) ? "true" : "false");
  if (m_enabled && !on)
  {
    // Told while collection is still on, so the collector learns why the events stop.
    sdk->LogEvent(EventConsent::EVENT_NAME_ANALYTICS,
                  {{EventConsent::Analytics, int64_t{0}}, {EventConsent::UserID, userId}});
  }
  sdk->SetAnalyticsCollectionEnabled(on);
  if (!m_enabled && on)
  {
    SetUserIdentity();
    sdk->LogEvent(EventConsent::EVENT_NAME_ANALYTICS,
                  {{EventConsent::Analytics, int64_t{1}}, {EventConsent::UserID, userId}});
  }
  m_enabled = on;
}

template <class T>
void SingletonServiceAnalytics<T>::LogGated(const std::string& _name, const std::vector<Parameter>& _parameters)
{
  if (!this->IsEnabled())
  {
    return;
  }
  if (Platform::IAppBackendSdk* sdk = Sdk())
  {
    sdk->LogEvent(_name, _parameters);
  }
}

template <class T>
void SingletonServiceAnalytics<T>::LogEventLicenseAgreed(int _version, const DateTime& _timestamp,
                                                         const std::string& _userID)
{
  using AnalyticsEvents::EventTerms;
  if (Platform::IAppBackendSdk* sdk = Sdk())
  {
    // "yyyyMMddHHmmss" of the agreement's UTC time.
    sdk->LogEvent(EventTerms::EVENT_NAME, {{EventTerms::TermsVersion, int64_t{_version}},
                                           {EventTerms::TermsTimestamp, _timestamp.ToCompactString()},
                                           {EventTerms::UserID, _userID}});
  }
}

template <class T>
void SingletonServiceAnalytics<T>::LogEventTermsOpened(const std::string& _userID, const std::string& _sessionID,
                                                       const std::string& _token)
{
  using AnalyticsEvents::EventTerms;
  LogGated(EventTerms::EVENT_NAME_TOS_VISITED,
           {{EventTerms::UserID, _userID}, {EventTerms::SessionID, _sessionID}, {EventTerms::Token, _token}});
}

template <class T>
void SingletonServiceAnalytics<T>::LogSupportMailSent(const std::string& _userID, const std::string& _sessionID,
                                                      const std::string& _token)
{
  using AnalyticsEvents::EventTerms;
  LogGated(EventTerms::EVENT_NAME_MAIL_SENT,
           {{EventTerms::UserID, _userID}, {EventTerms::SessionID, _sessionID}, {EventTerms::Token, _token}});
}

template <class T>
void SingletonServiceAnalytics<T>::LogEventConsentChanged(bool _targetedAds)
{
  using AnalyticsEvents::EventConsent;
  LogGated(EventConsent::EVENT_NAME, {{EventConsent::TargetedAds, FromBool(_targetedAds)}});
}

template <class T>
void SingletonServiceAnalytics<T>::LogEventInterstitialAd(int _numInterstitialAds)
{
  using namespace AnalyticsEvents::Ads;
  LogGated(EventInterstitialAd::EVENT_NAME, {{Common::NumInterstitialAds, int64_t{_numInterstitialAds}}});
}

template <class T>
void SingletonServiceAnalytics<T>::LogEventRewardedAd(int _numRewardedAds)
{
  using namespace AnalyticsEvents::Ads;
  LogGated(EventRewardedAd::EVENT_NAME, {{Common::NumRewardedAds, int64_t{_numRewardedAds}}});
}

template <class T>
void SingletonServiceAnalytics<T>::LogEventVirtualCurrencyEarn(const std::string& _virtualCurrencyName, int _amount,
                                                               const std::string& _source)
{
  using N = Platform::AnalyticsNames;
  if (_source.empty())
  {
    return;  // coins without a source (race rewards) are not reported
  }
  LogGated(N::EVENT_EARN_VIRTUAL_CURRENCY, {{N::PARAMETER_VALUE, int64_t{_amount}},
                                            {N::PARAMETER_VIRTUAL_CURRENCY_NAME, _virtualCurrencyName},
                                            {N::PARAMETER_METHOD, _source}});
}

template <class T>
void SingletonServiceAnalytics<T>::LogEventVirtualCurrencySpent(const std::string& _virtualCurrencyName, int _amount,
                                                                const std::string& _itemName)
{
  using N = Platform::AnalyticsNames;
  LogGated(N::EVENT_SPEND_VIRTUAL_CURRENCY, {{N::PARAMETER_ITEM_NAME, _itemName},
                                             {N::PARAMETER_VALUE, int64_t{_amount}},
                                             {N::PARAMETER_VIRTUAL_CURRENCY_NAME, _virtualCurrencyName}});
}

template <class T>
void SingletonServiceAnalytics<T>::LogEventLevelUp(const std::string& _character, int _level)
{
  using N = Platform::AnalyticsNames;
  LogGated(N::EVENT_LEVEL_UP, {{N::PARAMETER_CHARACTER, _character}, {N::PARAMETER_LEVEL, int64_t{_level}}});
}

template <class T>
void SingletonServiceAnalytics<T>::LogEventSelectContent(const std::string& _contentType, const std::string& _itemID)
{
  using N = Platform::AnalyticsNames;
  LogGated(N::EVENT_SELECT_CONTENT, {{N::PARAMETER_CONTENT_TYPE, _contentType}, {N::PARAMETER_ITEM_ID, _itemID}});
}

template <class T>
void SingletonServiceAnalytics<T>::LogEventUnlockContent(const std::string& _contentType, const std::string& _itemID,
                                                         const std::string& _unlockMode)
{
  using N = Platform::AnalyticsNames;
  LogGated(
      N::EVENT_SELECT_CONTENT,
      {{N::PARAMETER_CONTENT_TYPE, _contentType}, {N::PARAMETER_ITEM_ID, _itemID}, {N::PARAMETER_METHOD, _unlockMode}});
}

template <class T>
void SingletonServiceAnalytics<T>::WithdrawFromPlayerData()
{
  if (IAnalyticsEvents::Find() == this)
  {
    IAnalyticsEvents::SetService(nullptr);
  }
}

template <class T>
void SingletonServiceAnalytics<T>::OnDestroy()
{
  WithdrawFromPlayerData();
  SingletonService<T>::OnDestroy();
}

template <class T>
void SingletonServiceAnalytics<T>::OnApplicationQuit()
{
  WithdrawFromPlayerData();
  SingletonService<T>::OnApplicationQuit();
}
}  // namespace Morvel
