/*
 * Implements the app backend on local files, a database and optional HTTP addresses. Events pass
 * from LogEvent through Queue into the database, and the uploader is then woken; until the
 * dependency check has opened that database they wait in m_early. Remote configuration is read on
 * a separate thread, and its result comes back through m_queue to FinishFetch, which stores the
 * values for a later activation. Crash calls go straight to CrashReporter.
 */
#include "platform/sdk/LocalAppBackend.h"

#include <chrono>
#include <filesystem>
#include <utility>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "platform/runtime/Console.h"
#include "platform/sdk/CrashReporter.h"
#include "platform/sdk/HttpUrl.h"
#include "platform/sdk/LocalWallClock.h"
#include "platform/sdk/SdkFiles.h"

namespace Platform
{
namespace
{
std::chrono::microseconds Seconds(double _seconds)
{
  return std::chrono::microseconds(static_cast<int64_t>(std::max(_seconds, 0.0) * 1e6));
}

// Prefers the engine's clock, so event times follow it; the system clock serves when no engine
// exists.
int64_t NowUtcMs()
{
  Engine* engine = Engine::TryCurrent();
  const auto now = engine != nullptr ? engine->Clock().UtcNow() : std::chrono::system_clock::now();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
}
}  // namespace

// The path is built from m_settings because _settings has already been moved from, so m_settings
// must stay declared before m_remote. A failed load is only logged, and construction goes on.
LocalAppBackend::LocalAppBackend(AppBackendSettings _settings)
    : m_settings(std::move(_settings)), m_remote(m_settings.dataFolder + "/" + RemoteConfigStore::FILENAME)
{
  std::string error;
  if (!m_remote.Load(error))
  {
    Console::Error("Remote configuration: " + error);
  }
  CrashReporter::Install(m_settings.dataFolder, m_settings.installCrashHandler);
}

LocalAppBackend::~LocalAppBackend()
{
  // Set before the join, so a fetch that finishes from now on drops its result. The join itself
  // waits for a read in progress, and has to come while the members that thread uses still exist.
  m_shuttingDown = true;
  JoinFetch();
  if (m_uploader)
  {
    m_uploader->Stop();
  }
  CrashReporter::SetCollectionEnabled(false);
}

void LocalAppBackend::CheckAndFixDependenciesAsync(std::function<void(DependencyResult)> _continuation)
{
  m_checking = true;
  m_queue.PostAfterFrames(m_settings.dependencyCheckFrames,
                          [this, continuation = std::move(_continuation)]()
                          {
                            m_checking = false;
                            DependencyResult result;
                            std::string error;
                            // A repeated check finds the database open and does not open it again.
                            if (m_db.IsOpen() || m_db.Open(ServicesDatabase::PathIn(m_settings.dataFolder), error))
                            {
                              result.status = eDependencyStatus::Available;
                              m_ready = true;
                              // The queue and the uploader must exist before the early events are
                              // replayed, since Queue uses both. The uploader is made once at
                              // most, and not at all without a collector address; events then just
                              // stay in the bounded queue.
                              m_events = std::make_unique<EventQueue>(m_db, m_settings.maxQueuedEvents);
                              if (!m_settings.collectorUrl.empty() && !m_uploader)
                              {
                                m_uploader = std::make_unique<EventUploader>(m_settings);
                              }
                              for (const EarlyEvent& early : m_early)
                              {
                                Queue(early);
                              }
                            }
                            else
                            {
                              result.status = eDependencyStatus::UnavailableInvalid;
                              result.exception = error;
                              // From here on LogEvent stops saving early events, as no database is
                              // there to take them.
                              m_dependencyFailed = true;
                            }
                            m_early.clear();
                            // Runs last, so the caller already finds the backend in its final
                            // state and can log events directly.
                            if (continuation)
                            {
                              continuation(result);
                            }
                          });
}

void LocalAppBackend::SetAnalyticsCollectionEnabled(bool _enabled) { m_collecting = _enabled; }

void LocalAppBackend::SetUserProperty(const std::string& _name, const std::string& _value)
{
  if (!m_db.IsOpen())
  {
    return;
  }
  // One statement both adds and changes: a name that already has a row gets the new value in
  // place.
  SqliteStatement write = m_db.Prepare(
      "INSERT INTO user_properties(name, value) VALUES(?1, ?2) ON CONFLICT(name) DO UPDATE SET value = ?2");
  write.Bind(1, _name).Bind(2, _value);
  write.Run();
}

void LocalAppBackend::LogEvent(const std::string& _name, const std::vector<Parameter>& _parameters)
{
  if (!m_collecting)
  {
    return;  // collection off: the event does not leave the game, and is not kept either
  }
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const Parameter& parameter : _parameters)
  {
    // Strings become JSON strings and integers JSON numbers. A parameter name given twice keeps
    // its first position and its last value.
    std::visit([&](const auto& _value) { params[parameter.name] = _value; }, parameter.value);
  }
  // The user id and time are taken now, so an early event keeps those of its logging, not of its
  // replay.
  const EarlyEvent event{_name, params.dump(), m_userId, NowUtcMs()};
  if (m_events)
  {
    Queue(event);
  }
  else if (!m_dependencyFailed && m_early.size() < MAX_EARLY_EVENTS)
  {
    // Once this buffer is full, newer events are the ones dropped, whereas the database queue
    // drops its oldest.
    m_early.push_back(event);  // the database is not open yet
  }
}

// Needs m_events to be set. The uploader is woken only after a successful push, when there is
// something for it to read.
void LocalAppBackend::Queue(const EarlyEvent& _event)
{
  if (!m_events->Push(_event.name, _event.params, _event.userId, _event.timeUtcMs))
  {
    Console::Error("Analytics: event " + _event.name + " could not be queued: " + m_db.LastError());
    return;
  }
  if (m_uploader)
  {
    m_uploader->WakeUp();
  }
}

void LocalAppBackend::SetCrashlyticsCollectionEnabled(bool _enabled) { CrashReporter::SetCollectionEnabled(_enabled); }

bool LocalAppBackend::IsCrashlyticsCollectionEnabled() const { return CrashReporter::IsCollectionEnabled(); }

void LocalAppBackend::CrashLog(const std::string& _line) { CrashReporter::AddLine(_line); }

void LocalAppBackend::RecordException(const std::string& _type, const std::string& _message)
{
  CrashReporter::WriteReport(_type + ": " + _message);
}

void LocalAppBackend::SetRemoteConfigDefaults(const std::map<std::string, RemoteValue>& _defaults)
{
  m_remote.SetDefaults(_defaults);
}

// Runs on the fetch thread, so it works from the settings it is handed and reports through its
// output arguments.
bool LocalAppBackend::ReadRemoteSource(const AppBackendSettings& _settings, std::string& _text, std::string& _error)
{
  const std::string& source = _settings.remoteConfigSource;
  if (source.empty())
  {
    _error = "no remote configuration source is configured";
    return false;
  }
  if (!HttpUrl::IsHttp(source))
  {
    const std::string path = source.rfind("file://", 0) == 0 ? source.substr(7) : source;
    const std::optional<std::string> text = SdkFiles::Read(path, _error);
    if (!text)
    {
      // A read that fails without an error text is taken to mean a missing file.
      _error = _error.empty() ? path + " does not exist" : _error;
      return false;
    }
    _text = *text;
    return true;
  }
  const std::optional<HttpUrl> url = HttpUrl::Parse(source);
  if (!url)
  {
    _error = "not a usable address: " + source;
    return false;
  }
  httplib::Client client(url->origin);
  client.set_connection_timeout(Seconds(_settings.httpConnectTimeoutSeconds));
  client.set_read_timeout(Seconds(_settings.httpReadTimeoutSeconds));
  client.set_keep_alive(false);
  httplib::Result result = client.Get(url->path);
  if (!result)
  {
    _error = httplib::to_string(result.error());
    return false;
  }
  // Stricter than the event upload, which accepts any 2xx: here the body is needed.
  if (result->status != 200)
  {
    _error = "the server answered " + std::to_string(result->status);
    return false;
  }
  _text = result->body;
  return true;
}

void LocalAppBackend::FetchRemoteConfigAsync(int64_t /*_cacheExpirySeconds*/, std::function<void()> _onDone)
{
  // Nothing is cached between fetches here, so every expiry means "fetch now".
  if (m_lastFetchStatus == eFetchStatus::Pending)
  {
    return;
  }
  // A thread that has finished still counts as joinable, and assigning over a joinable std::thread
  // ends the program. The wait is short, because the status leaves Pending only after that thread
  // has posted its result.
  JoinFetch();
  m_lastFetchStatus = eFetchStatus::Pending;
  AppBackendSettings settings = m_settings;
  m_fetch = std::thread(
      [this, settings = std::move(settings), onDone = std::move(_onDone)]() mutable
      {
        std::string text;
        std::string error;
        const bool ok = ReadRemoteSource(settings, text, error);
        if (m_shuttingDown)
        {
          return;
        }
        // Posted rather than called, so that m_remote and the status are not changed from the
        // fetch thread.
        m_queue.Post([this, ok, text = std::move(text), error = std::move(error), onDone = std::move(onDone)]() mutable
                     { FinishFetch(ok, std::move(text), std::move(error), std::move(onDone)); });
      });
}

void LocalAppBackend::FinishFetch(bool _ok, std::string _text, std::string _error, std::function<void()> _onDone)
{
  RemoteConfigStore::Values values;
  if (_ok && !RemoteConfigStore::Parse(_text, values, _error))
  {
    // Text that arrived but does not parse counts as a failed fetch, and nothing is stored.
    _ok = false;
  }
  if (_ok && !m_remote.StoreFetched(std::move(values), _error))
  {
    Console::Error("Remote configuration: " + _error);  // kept for this run, not the next
  }
  // The status is settled before _onDone runs, so the callback can read it, activate the values or
  // start another fetch.
  m_lastFetchStatus = _ok ? eFetchStatus::Success : eFetchStatus::Failure;
  m_lastFetchError = _ok ? std::string() : _error;
  // Having no source configured is still recorded as a failure, but without a warning in the log.
  if (!_ok && !m_settings.remoteConfigSource.empty())
  {
    Console::Warning("Remote configuration fetch failed: " + _error);
  }
  if (_onDone)
  {
    _onDone();
  }
}

bool LocalAppBackend::ActivateFetchedRemoteConfig()
{
  std::string error;
  // The error is separate from the result: it is logged whether or not new values became active.
  const bool activated = m_remote.Activate(error);
  if (!error.empty())
  {
    Console::Error("Remote configuration: " + error);
  }
  return activated;
}

void LocalAppBackend::JoinFetch()
{
  if (m_fetch.joinable())
  {
    m_fetch.join();
  }
}

void LocalAppBackend::FetchDataPrivacyUrl(std::function<void(std::string)> _onSuccess,
                                          std::function<void(std::string)> _onFailure)
{
  const std::string url = m_settings.dataPageUrl;
  // The address is copied into the closure, and either answer comes after the same number of
  // frames. An empty callback is skipped.
  m_queue.PostAfterFrames(m_settings.dataPageFrames,
                          [url, onSuccess = std::move(_onSuccess), onFailure = std::move(_onFailure)]()
                          {
                            if (url.empty())
                            {
                              if (onFailure)
                              {
                                onFailure("no data-privacy page is configured");
                              }
                            }
                            else if (onSuccess)
                            {
                              onSuccess(url);
                            }
                          });
}
}  // namespace Platform
