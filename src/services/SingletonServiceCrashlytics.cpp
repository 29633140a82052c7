/*
 * Feeds the crash reporter from the game's logger. The object registers itself with DebugUtils at
 * initialisation and removes itself on destroy or quit, while the consent hook drives the SDK's
 * collection switch. The logging paths look up the SDK on each call and do nothing without it.
 */
#include "services/SingletonServiceCrashlytics.h"

#include "core/DebugUtils.h"
#include "platform/sdk/IAppBackendSdk.h"
#include "services/ServicesData.h"

namespace Morvel
{
void SingletonServiceCrashlytics::OnAwake()
{
  // Collection stays off from here until UpdateStatus reports the Allowed flag.
  if (Platform::IAppBackendSdk* sdk = Platform::IAppBackendSdk::Current())
  {
    sdk->SetCrashlyticsCollectionEnabled(false);
  }
}

void SingletonServiceCrashlytics::OnInit() { DebugUtils::AddLogger(this, DebugUtils::eLogLevel::Error); }

bool SingletonServiceCrashlytics::IsAllowedImp()
{
  const DSPrivacy* privacy = ServicesData::Privacy();
  // Without privacy data the consent counts as not given.
  return privacy != nullptr && DSPrivacy::IsAllowed(privacy->CrashReportAgreed());
}

void SingletonServiceCrashlytics::UpdateStatus(eServiceStatus _status)
{
  Platform::IAppBackendSdk* sdk = Platform::IAppBackendSdk::Current();
  if (sdk == nullptr)
  {
    return;
  }
  // This tests Allowed alone, so collection can be on before the service is Enabled; Pass and
  // LogException still wait for Enabled.
  sdk->SetCrashlyticsCollectionEnabled(HasFlag(_status, eServiceStatus::Allowed));
  DebugUtils::Log(std::string("Firebase Service Crashlytics Consent: [") +
                  (sdk->IsCrashlyticsCollectionEnabled() ? "ON" : "OFF") + "]");
}

void SingletonServiceCrashlytics::Pass(const std::string& _text)
{
  if (!IsEnabled())
  {
    return;
  }
  if (Platform::IAppBackendSdk* sdk = Platform::IAppBackendSdk::Current())
  {
    sdk->CrashLog(_text);
  }
}

void SingletonServiceCrashlytics::LogException(const std::string& _text, const std::exception& _e)
{
  if (!IsEnabled())
  {
    return;
  }
  if (Platform::IAppBackendSdk* sdk = Platform::IAppBackendSdk::Current())
  {
    sdk->CrashLog(_text);
    sdk->RecordException(TypeNames::FullName(typeid(_e)), _e.what());
  }
}

void SingletonServiceCrashlytics::OnDestroy()
{
  // DebugUtils was given this raw pointer, so it has to be removed before the object goes away.
  DebugUtils::RemoveLogger(this);
  SingletonService::OnDestroy();
}

void SingletonServiceCrashlytics::OnApplicationQuit()
{
  DebugUtils::RemoveLogger(this);
  SingletonService::OnApplicationQuit();
}
}  // namespace Morvel
