/*
 * Brings up the app-backend services behind one dependency check. StartBackend asks the SDK, and
 * the answer arrives in OnDependencies, which either records an error and starts nothing, or marks
 * itself ready and initialises three services in turn. With no SDK present the same method is
 * called directly with a failure result, so both ways end in one place. Consent changes do not
 * depend on that status: they go straight to analytics and crash reporting.
 */
#include "services/SingletonFirebaseInitialiser.h"

#include "services/ServicesData.h"
#include "services/SingletonServiceAnalytics_Game.h"
#include "services/SingletonServiceCrashlytics.h"
#include "services/SingletonServiceRemoteSettings_Game.h"

namespace Morvel
{
namespace
{

// An absent service is logged and skipped, so the ones after it still start.
template <class T>
void InitService()
{
  if (T* service = ServicesData::Find<T>())
  {
    service->Init();
  }
  else
  {
    DebugUtils::LogError("Cannot find " + TypeNames::SimpleNameOf<T>() + " to start it");
  }
}
}  // namespace

void SingletonFirebaseInitialiser::Init()
{
  if (SingletonFirebaseInitialiser* initialiser = ServicesData::Find<SingletonFirebaseInitialiser>())
  {
    initialiser->StartBackend();
  }
}

void SingletonFirebaseInitialiser::StartBackend()
{
  // The status leaves None only in OnDependencies, so once a result is in, good or bad, another
  // call does nothing and a failed check is not tried again.
  if (m_status != eStatus::None)
  {
    return;
  }
  Platform::IAppBackendSdk* sdk = Platform::IAppBackendSdk::Current();
  if (sdk == nullptr)
  {
    OnDependencies({Platform::IAppBackendSdk::eDependencyStatus::UnavailableOther, "no app-backend SDK is present"});
    return;
  }
  // The answer may come after this object has gone, so the callback holds a Ref and asks it for a
  // live object instead of capturing this.
  Platform::Ref<SingletonFirebaseInitialiser> self(this);
  sdk->CheckAndFixDependenciesAsync(
      [self](Platform::IAppBackendSdk::DependencyResult _result)
      {
        if (SingletonFirebaseInitialiser* live = self.Get())
        {
          live->OnDependencies(_result);
        }
      });
}

void SingletonFirebaseInitialiser::OnDependencies(const Platform::IAppBackendSdk::DependencyResult& _result)
{
  const char* name = Platform::ToString(_result.status);
  DebugUtils::Log(std::string("FirebaseApp CheckAndFixDependenciesAsync Complete: ") + name);
  if (_result.status != Platform::IAppBackendSdk::eDependencyStatus::Available)
  {
    m_status = eStatus::Error;
    DebugUtils::LogError(std::string("Could not resolve all Firebase dependencies: ") + name);
    if (!_result.exception.empty())
    {
      DebugUtils::LogError("FirebaseApp.CheckAndFixDependenciesAsync error " + _result.exception);
    }
    return;
  }
  m_status = eStatus::Ready;
  if (Platform::IAppBackendSdk* sdk = Platform::IAppBackendSdk::Current())
  {
    sdk->GetDefaultApp();
  }
  InitService<SingletonServiceRemoteSettings_Game>();
  InitService<SingletonServiceAnalytics_Game>();
  InitService<SingletonServiceCrashlytics>();
}

void SingletonFirebaseInitialiser::ConsentUpdated()
{
  // A missing service is passed over without a log line here, unlike in InitService.
  if (auto* analytics = ServicesData::Find<SingletonServiceAnalytics_Game>())
  {
    analytics->ConsentUpdated();
  }
  if (auto* crash = ServicesData::Find<SingletonServiceCrashlytics>())
  {
    crash->ConsentUpdated();
  }
}

}  // namespace Morvel
