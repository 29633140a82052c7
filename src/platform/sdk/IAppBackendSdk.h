#pragma once
// IAppBackendSdk: the app-backend SDK the game stands on: the dependency check and the
// default app, analytics, the crash reporter, remote configuration and the engine
// analytics' data-privacy page. The engine holds one as a system (LocalAppBackend on the
// desktop); services reach it through Current().
//
// Every call is made on the main thread, and every continuation is run on the main
// thread, later than the call that asked for it.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/runtime/EnumNameTable.h"

namespace Platform
{
class IAppBackendSdk
{
 public:
  enum class eDependencyStatus : int32_t
  {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableOther = 3,
  };
  struct DependencyResult
  {
    eDependencyStatus status = eDependencyStatus::UnavailableOther;
    std::string exception;  // the reason of a failure, empty when there is none
  };
  enum class eFetchStatus : int32_t
  {
    Success = 0,
    Failure = 1,
    Pending = 2,
  };
  using ParameterValue = std::variant<std::string, int64_t>;
  struct Parameter
  {
    std::string name;
    ParameterValue value;
  };
  using RemoteValue = std::variant<int64_t, double, bool, std::string>;

  // The user property through which the ad networks learn whether ads may be personalised.
  static constexpr const char* USER_PROPERTY_ALLOW_AD_PERSONALIZATION = "allow_personalized_ads";

  virtual ~IAppBackendSdk() = default;

  // The engine's app-backend SDK, or none.
  static IAppBackendSdk* Current()
  {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->GetSystem<IAppBackendSdk>() : nullptr;
  }

  // Start-up.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyResult)> _continuation) = 0;
  // The default app's name; empty before the dependencies were found available.
  virtual std::string GetDefaultApp() const = 0;

  // Analytics.
  virtual void SetAnalyticsCollectionEnabled(bool _enabled) = 0;
  virtual bool IsAnalyticsCollectionEnabled() const = 0;
  virtual void SetUserId(const std::string& _userId) = 0;
  virtual void SetUserProperty(const std::string& _name, const std::string& _value) = 0;
  virtual void LogEvent(const std::string& _name, const std::vector<Parameter>& _parameters) = 0;

  // Crash reporter.
  virtual void SetCrashlyticsCollectionEnabled(bool _enabled) = 0;
  virtual bool IsCrashlyticsCollectionEnabled() const = 0;
  virtual void CrashLog(const std::string& _line) = 0;
  virtual void RecordException(const std::string& _type, const std::string& _message) = 0;

  // Remote configuration.
  virtual void SetRemoteConfigDefaults(const std::map<std::string, RemoteValue>& _defaults) = 0;
  virtual void SetRemoteConfigDeveloperMode(bool _enabled) = 0;
  virtual eFetchStatus GetLastFetchStatus() const = 0;
  // Fetches whatever the cache holds when it is older than _cacheExpirySeconds (0: always).
  virtual void FetchRemoteConfigAsync(int64_t _cacheExpirySeconds, std::function<void()> _onDone) = 0;
  // Makes the last fetched values the active ones; false when nothing new was fetched.
  virtual bool ActivateFetchedRemoteConfig() = 0;
  virtual std::vector<std::string> GetRemoteConfigKeys() const = 0;
  virtual double GetRemoteConfigDouble(const std::string& _key) const = 0;
  virtual int64_t GetRemoteConfigLong(const std::string& _key) const = 0;

  // Engine analytics: the player's data-privacy page.
  virtual void FetchDataPrivacyUrl(std::function<void(std::string)> _onSuccess,
                                   std::function<void(std::string)> _onFailure) = 0;
};

constexpr auto NameTable(IAppBackendSdk::eDependencyStatus)
{
  using enum IAppBackendSdk::eDependencyStatus;
  return EnumNameTable<IAppBackendSdk::eDependencyStatus>::Of({{Available, "Available"},
                                                               {UnavailableDisabled, "UnavailableDisabled"},
                                                               {UnavailableInvalid, "UnavailableInvalid"},
                                                               {UnavailableOther, "UnavailableOther"}});
}
inline const char* ToString(IAppBackendSdk::eDependencyStatus _value) { return EnumName(_value, "UnavailableOther"); }
constexpr auto NameTable(IAppBackendSdk::eFetchStatus)
{
  using enum IAppBackendSdk::eFetchStatus;
  return EnumNameTable<IAppBackendSdk::eFetchStatus>::Of(
      {{Success, "Success"}, {Failure, "Failure"}, {Pending, "Pending"}});
}
inline const char* ToString(IAppBackendSdk::eFetchStatus _value) { return EnumName(_value, "Failure"); }
}  // namespace Platform
