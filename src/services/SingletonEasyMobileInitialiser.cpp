/*
 * Starts the mobile-services SDK in two stages and passes on the player's consent. The static
 * entry points look up the registered instance and do nothing when there is none. The core stage
 * has to come first, because the second returns early until the SDK runtime is up. Consent may
 * change before or after either stage: the ad service hears of it only after the second, while the
 * SDK's global consent is set whenever an SDK and a privacy record exist.
 */
#include "services/SingletonEasyMobileInitialiser.h"

#include "platform/sdk/IMobileServicesSdk.h"
#include "services/ServicesData.h"
#include "services/SingletonServiceAds.h"
#include "services/SingletonServiceNotifications_Game.h"

namespace Morvel
{
namespace
{
using Sdk = Platform::IMobileServicesSdk;

}  // namespace

void SingletonEasyMobileInitialiser::InitCore()
{
  if (SingletonEasyMobileInitialiser* initialiser = ServicesData::Find<SingletonEasyMobileInitialiser>())
  {
    initialiser->StartCore();
  }
}

void SingletonEasyMobileInitialiser::InitEEAServices()
{
  if (SingletonEasyMobileInitialiser* initialiser = ServicesData::Find<SingletonEasyMobileInitialiser>())
  {
    initialiser->StartEEAServices();
  }
}

void SingletonEasyMobileInitialiser::ConsentUpdated()
{
  if (SingletonEasyMobileInitialiser* initialiser = ServicesData::Find<SingletonEasyMobileInitialiser>())
  {
    initialiser->UpdateConsent();
  }
}

void SingletonEasyMobileInitialiser::StartCore()
{
  Sdk* sdk = Sdk::Current();
  if (sdk != nullptr && sdk->IsRuntimeInitialised())
  {
    DebugUtils::Log("EasyMobile Services already initialised");
    return;
  }
  DebugUtils::Log("Initialising EasyMobile Services");
  // Only this call needs the SDK. Without one the status still moves to CoreInitialised and the
  // notification service is still initialised.
  if (sdk != nullptr)
  {
    sdk->InitRuntime();
  }
  m_status = eStatus::CoreInitialised;
  if (m_notificationService)
  {
    auto* notifications = GetComponent<SingletonServiceNotifications_Game>();
    if (DebugUtils::Assert(notifications != nullptr,
                           "Cannot find SingletonServiceNotifications in " + gameObject().GetName()))
    {
      notifications->Init();
    }
  }
}

void SingletonEasyMobileInitialiser::StartEEAServices()
{
  Sdk* sdk = Sdk::Current();
  const bool runtime = sdk != nullptr && sdk->IsRuntimeInitialised();
  DebugUtils::Assert(runtime, "Expected Core System Initialised");
  // Both tests come before any state changes, so a call made too early can be repeated once the
  // runtime is up, while a repeat after success never reaches ads->Init() again.
  if (m_eeaServicesInitialised || !runtime)
  {
    return;
  }
  m_status = eStatus::Ready;
  m_eeaServicesInitialised = true;
  DebugUtils::Log("Initialising EasyMobile EEA Services");
  if (m_adsService)
  {
    auto* ads = GetComponent<SingletonServiceAds>();
    if (DebugUtils::Assert(ads != nullptr, "Cannot find SingletonServiceAds in " + gameObject().GetName()))
    {
      ads->Init();
    }
  }
}

void SingletonEasyMobileInitialiser::UpdateConsent()
{
  DebugUtils::Assert(ServicesData::IsPlayerLoaded(), "Consent should be asked only after the player data are loaded!");
  // Before the second stage the ad service needs no word, since its Init works out its status from
  // the privacy record.
  if (m_eeaServicesInitialised)
  {
    if (auto* ads = GetComponent<SingletonServiceAds>())
    {
      ads->ConsentUpdated();
    }
  }
  Sdk* sdk = Sdk::Current();
  const DSPrivacy* privacy = ServicesData::Privacy();
  if (sdk == nullptr || privacy == nullptr)
  {
    return;
  }
  // Read before the grant or revoke below; afterwards a real change could not be told from the
  // same answer given twice.
  const Sdk::eConsent before = sdk->GetGlobalConsent();
  bool restart = false;
  Sdk::eConsent wanted = Sdk::eConsent::Granted;
  if (DSPrivacy::IsAllowed(privacy->TargetedAdsAgreed()))
  {
    DebugUtils::Log("Granting EasyMobile Global Consent");
    sdk->GrantGlobalConsent();
    // A grant calls for a restart only if the ad service was already started under another
    // consent.
    restart = m_eeaServicesInitialised && before != Sdk::eConsent::Granted;
  }
  else
  {
    DebugUtils::Log("Revoking EasyMobile Global Consent");
    sdk->RevokeGlobalConsent();
    wanted = Sdk::eConsent::Revoked;
    // A revoke does not look at the ad service: any earlier state other than Revoked counts as a
    // change.
    restart = before != Sdk::eConsent::Revoked;
  }
  const Sdk::eConsent now = sdk->GetGlobalConsent();
  DebugUtils::Assert(now == wanted, std::string("Granted global consent but received: ") + Platform::ToString(now));
  // The flag is set here and never cleared, so going back to the earlier answer in the same run
  // leaves it true.
  if (sdk->IsRuntimeInitialised() && restart)
  {
    m_restartRequired = true;
    DebugUtils::Log(std::string("CONSENT CHANGED TO: ") + Platform::ToString(now));
  }
}
}  // namespace Morvel
