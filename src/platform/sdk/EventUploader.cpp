/*
 * Moves queued events from the database to the collector on one background thread. Run waits for a
 * wake, pauses so that a group of events can gather, then calls UploadAll, which reads the oldest
 * events, has BuildBody turn them into JSON and PostBatch send them, and repeats until the queue
 * is empty, the retries run out or a stop is asked for. Other threads share m_woken, m_stopping,
 * m_activeClient and the stats with it under m_mutex, plus the atomic m_idle.
 */
#include "platform/sdk/EventUploader.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "platform/sdk/EventQueue.h"
#include "platform/sdk/HttpUrl.h"
#include "platform/sdk/ServicesDatabase.h"

namespace Platform
{
// Lies outside the unnamed namespace because the header names this type in BuildBody's signature.
struct EventBatch
{
  std::vector<EventQueue::Event> events;
};

namespace
{
std::chrono::microseconds Seconds(double _seconds)
{
  // Fractions survive the conversion: 0.25 s becomes 250000 microseconds, and a negative setting
  // becomes 0.
  return std::chrono::microseconds(static_cast<int64_t>(std::max(_seconds, 0.0) * 1e6));
}
}  // namespace

EventUploader::EventUploader(AppBackendSettings _settings) : m_settings(std::move(_settings))
{
  m_thread = std::thread([this]() { Run(); });
}

EventUploader::~EventUploader() { Stop(); }

void EventUploader::WakeUp()
{
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_woken = true;
  }
  m_idle = false;
  m_wake.notify_all();
}

void EventUploader::Stop()
{
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_stopping = true;
    // The client is a local of PostBatch, which clears this pointer under the same mutex before
    // the client is destroyed, so stop() never reaches a dead object.
    if (m_activeClient != nullptr)
    {
      m_activeClient->stop();
    }
  }
  m_wake.notify_all();
  if (m_thread.joinable())
  {
    m_thread.join();
  }
}

EventUploader::Stats EventUploader::GetStats() const
{
  std::lock_guard<std::mutex> guard(m_mutex);
  return m_stats;
}

bool EventUploader::Pause(double _seconds, bool _wakeable)
{
  std::unique_lock<std::mutex> lock(m_mutex);
  // The condition is tested before sleeping as well, so a stop set earlier ends the pause at once;
  // a spurious wake-up does not shorten it.
  m_wake.wait_for(lock, Seconds(_seconds), [&]() { return m_stopping || (_wakeable && m_woken); });
  return !m_stopping;
}

void EventUploader::Run()
{
  ServicesDatabase db;
  std::string error;
  if (!db.Open(ServicesDatabase::PathIn(m_settings.dataFolder), error))
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_stats.lastError = error;
    m_idle = true;
    return;
  }
  while (true)
  {
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      // A wake that came during the last round keeps the uploader busy, because another round
      // follows at once.
      m_idle = !m_woken;
      m_wake.wait(lock, [&]() { return m_stopping || m_woken; });
      if (m_stopping)
      {
        return;
      }
      m_woken = false;
    }
    // Let the events logged together arrive before the batch is read; the round then sends
    // them all, so the wakes they caused are spent.
    if (!Pause(m_settings.uploadGatherSeconds, false))
    {
      return;
    }
    {
      std::lock_guard<std::mutex> guard(m_mutex);
      m_woken = false;
    }
    UploadAll(db);
  }
}

void EventUploader::UploadAll(ServicesDatabase& _db)
{
  int failures = 0;
  double backoff = m_settings.uploadBackoffSeconds;
  while (true)
  {
    // Read afresh on each pass, so a retry takes whatever is oldest by then. A batch size below 1
    // counts as 1.
    EventBatch batch{EventQueue::ReadOldest(_db, std::max(m_settings.uploadBatchSize, 1))};
    if (batch.events.empty())
    {
      return;
    }
    std::string error;
    int status = 0;
    const bool sent = PostBatch(BuildBody(_db, batch), error, status);
    {
      std::lock_guard<std::mutex> guard(m_mutex);
      m_stats.lastStatus = status;
      m_stats.lastError = error;
      if (sent)
      {
        m_stats.uploaded += static_cast<int64_t>(batch.events.size());
        ++m_stats.batches;
      }
      else
      {
        ++m_stats.failedAttempts;
      }
      if (m_stopping)
      {
        return;
      }
    }
    if (sent)
    {
      EventQueue::Remove(_db, batch.events);
      failures = 0;
      backoff = m_settings.uploadBackoffSeconds;
      continue;
    }
    // With uploadMaxRetries at 3 the round gives up at the fourth failure in a row. With a backoff
    // of 5 s the pauses before that are 5, 10 and 20 s; a further one would be capped at 30.
    if (++failures > m_settings.uploadMaxRetries || !Pause(backoff, false))
    {
      return;  // the events stay queued for the next wake or the next run
    }
    backoff = std::min(backoff * 2.0, MAX_BACKOFF_SECONDS);
  }
}

std::string EventUploader::BuildBody(const ServicesDatabase& _db, const EventBatch& _batch) const
{
  nlohmann::ordered_json body;
  body["app"] = m_settings.appName;
  body["app_version"] = m_settings.appVersion;
  nlohmann::ordered_json properties = nlohmann::ordered_json::object();
  SqliteStatement read = _db.Prepare("SELECT name, value FROM user_properties ORDER BY name");
  while (read.Step())
  {
    properties[read.ColumnText(0)] = read.ColumnText(1);
  }
  body["user_properties"] = std::move(properties);
  nlohmann::ordered_json events = nlohmann::ordered_json::array();
  for (const EventQueue::Event& event : _batch.events)
  {
    // The last argument turns exceptions off: text that does not parse gives a discarded value,
    // which is no object, so the event goes out with empty params.
    nlohmann::ordered_json params = nlohmann::ordered_json::parse(event.params, nullptr, false);
    events.push_back({{"id", event.uuid},
                      {"name", event.name},
                      {"time_utc_ms", event.timeUtcMs},
                      {"user_id", event.userId},
                      {"params", params.is_object() ? params : nlohmann::ordered_json::object()}});
  }
  body["events"] = std::move(events);
  return body.dump();
}

bool EventUploader::PostBatch(const std::string& _body, std::string& _error, int& _status)
{
  const std::optional<HttpUrl> url = HttpUrl::Parse(m_settings.collectorUrl);
  if (!url)
  {
    _error = "the collector address is not an http(s) URL: " + m_settings.collectorUrl;
    return false;
  }
  httplib::Client client(url->origin);
  client.set_connection_timeout(Seconds(m_settings.httpConnectTimeoutSeconds));
  client.set_read_timeout(Seconds(m_settings.httpReadTimeoutSeconds));
  client.set_write_timeout(Seconds(m_settings.httpReadTimeoutSeconds));
  client.set_keep_alive(false);
  {
    // The flag is checked and the client registered under one lock: Stop either finds the client
    // or has already set the flag, and then no request is begun.
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_stopping)
    {
      return false;
    }
    m_activeClient = &client;
  }
  httplib::Result result = client.Post(url->path, _body, "application/json");
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_activeClient = nullptr;
  }
  if (!result)
  {
    _error = httplib::to_string(result.error());
    return false;
  }
  _status = result->status;
  if (result->status < 200 || result->status >= 300)
  {
    _error = "the collector answered " + std::to_string(result->status);
    return false;
  }
  return true;
}
}  // namespace Platform
