// The template members of SingletonServiceRemoteSettings<T>.

#include <algorithm>

#include "core/DataStructuresHelpers.h"
#include "core/SingletonApplication.h"
#include "services/ServicesData.h"

namespace Morvel
{
template <class T>
SingletonServiceRemoteSettings<T>::SingletonServiceRemoteSettings()
{
  for (RemoteSettings_KEYS::eKeys key : DataStructuresHelpers::GetValues<RemoteSettings_KEYS::eKeys>())
  {
    DebugUtils::Assert(RemoteSettings_KEYS::m_keys.count(key) == 1,
                       std::string("Key [") + ToString(key) + "] not initialised");
  }
}

template <class T>
void SingletonServiceRemoteSettings<T>::OnInit()
{
  Platform::IAppBackendSdk* sdk = Platform::IAppBackendSdk::Current();
  const Defaults defaults = SetDefaults();
  if (DebugUtils::Assert(!defaults.empty(), "No Remote Settings Defaults!") && sdk != nullptr)
  {
    sdk->SetRemoteConfigDefaults(defaults);
  }
  const SingletonApplication* application = ServicesData::Find<SingletonApplication>();
  const eBuildType buildType = application != nullptr ? application->BuildType() : eBuildType::Release;
  if (sdk != nullptr && buildType != eBuildType::Release)
  {
    sdk->SetRemoteConfigDeveloperMode(true);
  }
  if (sdk != nullptr)
  {
    DebugUtils::Log(std::string("Last Fetch Status: ") + Platform::ToString(sdk->GetLastFetchStatus()));
  }
  TryApplyRemoteSettings(true);
  m_remoteSettingsStatus = eRemoteSettingsStatus::ReadyToFetch;
  TryFetch();
}

template <class T>
void SingletonServiceRemoteSettings<T>::TryFetch()
{
  switch (m_remoteSettingsStatus)
  {
    case eRemoteSettingsStatus::ReadyToFetch:
    case eRemoteSettingsStatus::ErrorFetching:
    case eRemoteSettingsStatus::ErrorApplying:
    case eRemoteSettingsStatus::Applied:
      break;
    default:
      return;
  }
  m_remoteSettingsStatus = eRemoteSettingsStatus::Fetching;
  this->StartCoroutine(FetchRoutine(Platform::Ref<T>(static_cast<T*>(this))));
}

template <class T>
Platform::Routine SingletonServiceRemoteSettings<T>::FetchRoutine(Platform::Ref<T> _self)
{
  using Status = Platform::IAppBackendSdk::eFetchStatus;
  Platform::IAppBackendSdk* sdk = Platform::IAppBackendSdk::Current();
  T* service = _self.Get();
  if (service == nullptr || sdk == nullptr)
  {
    co_return;
  }
  service->m_fetchAnswered = false;
  sdk->FetchRemoteConfigAsync(0,
                              [_self]()
                              {
                                if (T* live = _self.Get())
                                {
                                  live->m_fetchAnswered = true;
                                }
                              });
  while ((service = _self.Get()) != nullptr && !service->m_fetchAnswered)
  {
    co_await Platform::NextFrame{};
  }
  while (_self.Get() != nullptr && sdk->GetLastFetchStatus() == Status::Pending)
  {
    DebugUtils::Log(std::string("LastFetchStatus: ") + Platform::ToString(Status::Pending));
    co_await Platform::WaitForSecondsRealtime(1.0F);
  }
  if (T* live = _self.Get())
  {
    live->EndFetch();
  }
}

template <class T>
void SingletonServiceRemoteSettings<T>::EndFetch()
{
  using Status = Platform::IAppBackendSdk::eFetchStatus;
  Platform::IAppBackendSdk* sdk = Platform::IAppBackendSdk::Current();
  const Status status = sdk != nullptr ? sdk->GetLastFetchStatus() : Status::Failure;
  DebugUtils::Log(std::string("LastFetchStatus: ") + Platform::ToString(status));
  switch (status)
  {
    case Status::Success:
      m_remoteSettingsStatus = eRemoteSettingsStatus::ReadyToApply;
      break;
    case Status::Failure:
      m_remoteSettingsStatus = eRemoteSettingsStatus::ErrorFetching;
      break;
    case Status::Pending:
      DebugUtils::LogError("Fetch complete but still pending?!");
      break;
    default:
      DebugUtils::LogError(std::string("Unknown status: ") + Platform::ToString(status));
      break;
  }
  OnSignalRemoteSettingsFetched.Invoke(m_remoteSettingsStatus);
}

template <class T>
bool SingletonServiceRemoteSettings<T>::TryApplyRemoteSettings(bool _considerPreExisting)
{
  Platform::IAppBackendSdk* sdk = Platform::IAppBackendSdk::Current();
  if (!this->IsInitialised() || sdk == nullptr)
  {
    return false;
  }
  if (!_considerPreExisting)
  {
    DebugUtils::Assert(
        m_remoteSettingsStatus == eRemoteSettingsStatus::ReadyToApply,
        std::string("Requested to apply remote settings when status is ") + ToString(m_remoteSettingsStatus));
  }
  const bool activated = sdk->ActivateFetchedRemoteConfig();
  if (m_remoteSettingsStatus == eRemoteSettingsStatus::ReadyToApply)
  {
    m_remoteSettingsStatus = activated ? eRemoteSettingsStatus::Applied : eRemoteSettingsStatus::ErrorApplying;
    DebugUtils::Log(activated ? "New Remote Settings Activated" : "Error Activating New Remote Settings");
  }
  TryApplyRemoteSettingsValues();
  DebugUtils::Log("Remote Settings Applied");
  return activated;
}

template <class T>
template <class V, class Read>
bool SingletonServiceRemoteSettings<T>::TryGet(RemoteSettings_KEYS::eKeys _key, V& _valueRes, Read&& _read)
{
  _valueRes = 0;
  Platform::IAppBackendSdk* sdk = Platform::IAppBackendSdk::Current();
  if (!this->IsEnabled() || sdk == nullptr)
  {
    return false;
  }
  const auto name = RemoteSettings_KEYS::m_keys.find(_key);
  if (!DebugUtils::Assert(name != RemoteSettings_KEYS::m_keys.end(),
                          std::string("Key [") + ToString(_key) + "] not found"))
  {
    return false;
  }
  try
  {
    const std::vector<std::string> keys = sdk->GetRemoteConfigKeys();
    const bool known = std::find(keys.begin(), keys.end(), name->second) != keys.end();
    if (!DebugUtils::Assert(known, "Key [" + name->second + "] not in remote settings"))
    {
      return false;
    }
    _valueRes = _read(*sdk, name->second);
    return true;
  }
  catch (const std::exception& e)
  {
    DebugUtils::LogException(e, this);
    _valueRes = 0;
    return false;
  }
}

template <class T>
bool SingletonServiceRemoteSettings<T>::TryGetValue(RemoteSettings_KEYS::eKeys _key, double& _valueRes)
{
  return TryGet(_key, _valueRes,
                [](Platform::IAppBackendSdk& _sdk, const std::string& _name)
                { return _sdk.GetRemoteConfigDouble(_name); });
}

template <class T>
bool SingletonServiceRemoteSettings<T>::TryGetValue(RemoteSettings_KEYS::eKeys _key, int64_t& _valueRes)
{
  return TryGet(_key, _valueRes,
                [](Platform::IAppBackendSdk& _sdk, const std::string& _name)
                { return _sdk.GetRemoteConfigLong(_name); });
}
}  // namespace Morvel
