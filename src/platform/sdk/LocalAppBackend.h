#pragma once
// LocalAppBackend: the app-backend SDK on the desktop, as an engine system.
//   - dependency check: the services database in the data folder opens and migrates;
//     otherwise a failure value with the reason;
//   - analytics: while collection is on, events go into the EventQueue (the services
//     database) and, when a collector URL is configured, the EventUploader sends them;
//     while it is off, events are not kept;
//   - crash reporter: CrashReporter (log ring, exception reports, fatal signals);
//   - remote configuration: RemoteConfigStore, fetched off the main thread from an
//     http(s) URL (GET of a JSON object) or a file;
//   - engine analytics: the data-privacy page address is a setting, delivered a few
//     frames after the request.
// Continuations are run at the system's frame start, on the main thread.

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/runtime/EngineSystem.h"
#include "platform/sdk/AppBackendSettings.h"
#include "platform/sdk/EventQueue.h"
#include "platform/sdk/EventUploader.h"
#include "platform/sdk/IAppBackendSdk.h"
#include "platform/sdk/MainThreadQueue.h"
#include "platform/sdk/RemoteConfigStore.h"
#include "platform/sdk/ServicesDatabase.h"

namespace Platform
{
class LocalAppBackend final : public EngineSystem, public IAppBackendSdk
{
 public:
  static constexpr const char* DEFAULT_APP_NAME = "[DEFAULT]";
  // Events logged before the dependency check has answered wait in memory, up to this many.
  static constexpr size_t MAX_EARLY_EVENTS = 1000;

  explicit LocalAppBackend(AppBackendSettings _settings);
  ~LocalAppBackend() override;

  void OnFrameStart() override { m_queue.RunDue(); }

  void CheckAndFixDependenciesAsync(std::function<void(DependencyResult)> _continuation) override;
  std::string GetDefaultApp() const override { return m_ready ? DEFAULT_APP_NAME : std::string(); }

  void SetAnalyticsCollectionEnabled(bool _enabled) override;
  bool IsAnalyticsCollectionEnabled() const override { return m_collecting; }
  void SetUserId(const std::string& _userId) override { m_userId = _userId; }
  void SetUserProperty(const std::string& _name, const std::string& _value) override;
  void LogEvent(const std::string& _name, const std::vector<Parameter>& _parameters) override;

  void SetCrashlyticsCollectionEnabled(bool _enabled) override;
  bool IsCrashlyticsCollectionEnabled() const override;
  void CrashLog(const std::string& _line) override;
  void RecordException(const std::string& _type, const std::string& _message) override;

  void SetRemoteConfigDefaults(const std::map<std::string, RemoteValue>& _defaults) override;
  void SetRemoteConfigDeveloperMode(bool _enabled) override { m_developerMode = _enabled; }
  eFetchStatus GetLastFetchStatus() const override { return m_lastFetchStatus; }
  void FetchRemoteConfigAsync(int64_t _cacheExpirySeconds, std::function<void()> _onDone) override;
  bool ActivateFetchedRemoteConfig() override;
  std::vector<std::string> GetRemoteConfigKeys() const override { return m_remote.Keys(); }
  double GetRemoteConfigDouble(const std::string& _key) const override { return m_remote.GetDouble(_key); }
  int64_t GetRemoteConfigLong(const std::string& _key) const override { return m_remote.GetLong(_key); }

  void FetchDataPrivacyUrl(std::function<void(std::string)> _onSuccess,
                           std::function<void(std::string)> _onFailure) override;

  const AppBackendSettings& settings() const { return m_settings; }
  bool IsDeveloperMode() const { return m_developerMode; }
  // The queue once the dependencies are available; none before.
  EventQueue* Events() { return m_events.get(); }
  EventUploader* Uploader() { return m_uploader.get(); }
  // Why the last fetch failed, empty after a success.
  const std::string& LastFetchError() const { return m_lastFetchError; }

  // Reads the configured source: http(s) GET or a file. Any thread.
  static bool ReadRemoteSource(const AppBackendSettings& _settings, std::string& _text, std::string& _error);

 private:
  struct EarlyEvent
  {
    std::string name;
    std::string params;
    std::string userId;
    int64_t timeUtcMs;
  };
  void Queue(const EarlyEvent& _event);
  void FinishFetch(bool _ok, std::string _text, std::string _error, std::function<void()> _onDone);
  void JoinFetch();

  AppBackendSettings m_settings;
  MainThreadQueue m_queue;
  ServicesDatabase m_db;
  std::unique_ptr<EventQueue> m_events;
  std::unique_ptr<EventUploader> m_uploader;
  RemoteConfigStore m_remote;
  bool m_ready = false;
  bool m_checking = false;
  bool m_dependencyFailed = false;
  bool m_collecting = false;
  bool m_developerMode = false;
  std::string m_userId;
  std::vector<EarlyEvent> m_early;
  eFetchStatus m_lastFetchStatus = eFetchStatus::Success;
  std::string m_lastFetchError;
  std::thread m_fetch;
  std::atomic<bool> m_shuttingDown{false};
};
}  // namespace Platform
