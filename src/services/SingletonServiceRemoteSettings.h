#pragma once
// SingletonServiceRemoteSettings<T>: values the game can change without a release, from
// the app-backend's remote configuration. At start it registers the defaults, activates
// what an earlier run fetched and copies it into the game, then fetches once; the fetched
// values take effect at the next TryApplyRemoteSettings (the flow applies at each level
// load and Play press), never in the middle of a race.
//
// Always allowed; a service the backend never started keeps the built-in settings, and
// every read returns false with 0.

#include <map>
#include <string>

#include "core/Signal.h"
#include "platform/runtime/EnumNameTable.h"
#include "platform/runtime/Routine.h"
#include "platform/sdk/IAppBackendSdk.h"
#include "services/RemoteSettings_KEYS.h"
#include "services/SingletonService.h"

namespace Morvel
{
enum class eRemoteSettingsStatus : int32_t
{
  Uninitialised = 0,
  ReadyToFetch = 1,
  Fetching = 2,
  ReadyToApply = 3,
  ErrorFetching = 4,
  ErrorApplying = 5,
  Applied = 6,
};
constexpr auto NameTable(eRemoteSettingsStatus)
{
  using enum eRemoteSettingsStatus;
  return Platform::EnumNameTable<eRemoteSettingsStatus>::Of({{Uninitialised, "Uninitialised"},
                                                             {ReadyToFetch, "ReadyToFetch"},
                                                             {Fetching, "Fetching"},
                                                             {ReadyToApply, "ReadyToApply"},
                                                             {ErrorFetching, "ErrorFetching"},
                                                             {ErrorApplying, "ErrorApplying"},
                                                             {Applied, "Applied"}});
}
inline const char* ToString(eRemoteSettingsStatus _value) { return Platform::EnumName(_value, "Unknown"); }

template <class T>
class SingletonServiceRemoteSettings : public SingletonService<T>
{
 public:
  using eRemoteSettingsStatus = Morvel::eRemoteSettingsStatus;
  using Defaults = std::map<std::string, Platform::IAppBackendSdk::RemoteValue>;

  SingletonServiceRemoteSettings();

  void TryFetch();
  bool TryApplyRemoteSettings(bool _considerPreExisting);
  bool TryGetValue(RemoteSettings_KEYS::eKeys _key, double& _valueRes);
  bool TryGetValue(RemoteSettings_KEYS::eKeys _key, int64_t& _valueRes);
  bool AreNewSettingsAvailable() const { return m_remoteSettingsStatus == eRemoteSettingsStatus::ReadyToApply; }
  eRemoteSettingsStatus RemoteSettingsStatus() const { return m_remoteSettingsStatus; }

  Signal<eRemoteSettingsStatus> OnSignalRemoteSettingsFetched;

 protected:
  void OnInit() override;
  bool IsAllowedImp() override { return true; }
  virtual Defaults SetDefaults() = 0;
  virtual void TryApplyRemoteSettingsValues() = 0;

 private:
  static Platform::Routine FetchRoutine(Platform::Ref<T> _self);
  void EndFetch();
  template <class V, class Read>
  bool TryGet(RemoteSettings_KEYS::eKeys _key, V& _valueRes, Read&& _read);

  eRemoteSettingsStatus m_remoteSettingsStatus = eRemoteSettingsStatus::Uninitialised;
  bool m_fetchAnswered = false;
};
}  // namespace Morvel

#include "services/SingletonServiceRemoteSettings.inl"
