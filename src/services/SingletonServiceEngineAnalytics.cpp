/*
 * Fetches the address of the data-privacy page and opens it in the browser. OpenDataURL stores the
 * caller's callback and starts the request; OnSuccess or OnFailure later ends it and reports back.
 */
#include "services/SingletonServiceEngineAnalytics.h"

#include "platform/sdk/IAppBackendSdk.h"
#include "services/NetworkingHelpers.h"
#include "services/ServicesData.h"

namespace Morvel
{
bool SingletonServiceEngineAnalytics::IsAllowedImp()
{
  const DSPrivacy* privacy = ServicesData::Privacy();
  return privacy != nullptr && DSPrivacy::IsAllowed(privacy->AnalyticsAgreed());
}

bool SingletonServiceEngineAnalytics::OpenDataURL(Callback _callback)
{
  // There is one callback slot, so a second request would overwrite the first caller's.
  if (IsFetching())
  {
    return false;
  }
  Platform::IAppBackendSdk* sdk = Platform::IAppBackendSdk::Current();
  m_fetchStatus = eFetchStatus::Fetching;
  m_callback = std::move(_callback);
  // Status and callback are already set, because OnFailure uses both. True is still returned: the
  // caller has its answer through the callback.
  if (sdk == nullptr)
  {
    OnFailure("the app-backend SDK is not available");
    return true;
  }
  Platform::Ref<SingletonServiceEngineAnalytics> self(this);
  sdk->FetchDataPrivacyUrl(
      [self](std::string _url)
      {
        if (SingletonServiceEngineAnalytics* live = self.Get())
        {
          live->OnSuccess(_url);
        }
      },
      [self](std::string _reason)
      {
        if (SingletonServiceEngineAnalytics* live = self.Get())
        {
          live->OnFailure(_reason);
        }
      });
  return true;
}

void SingletonServiceEngineAnalytics::OnSuccess(const std::string& _url)
{
  // Leaving Fetching before the callback runs lets that callback call OpenDataURL again.
  m_fetchStatus = eFetchStatus::None;
  Callback callback = std::move(m_callback);
  if (callback)
  {
    callback(true, _url);
  }
  NetworkingHelpers::OpenURL(_url);
}

void SingletonServiceEngineAnalytics::OnFailure(const std::string& _reason)
{
  DebugUtils::LogWarning("Failed to get data privacy page URL: " + _reason);
  // Error does not block a retry, since IsFetching tests for Fetching only.
  m_fetchStatus = eFetchStatus::Error;
  Callback callback = std::move(m_callback);
  if (callback)
  {
    callback(false, _reason);
  }
}
}  // namespace Morvel
