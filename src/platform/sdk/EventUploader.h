#pragma once
// EventUploader: sends the queued analytics events to the collector, off the main thread.
// Its thread owns its own database connection and HTTP client. Woken when events are
// queued, it waits a moment so that events logged together travel together, then POSTs
// batches of the oldest events as JSON:
//   {"app": ..., "app_version": ..., "user_properties": {...},
//    "events": [{"id": uuid, "name": ..., "time_utc_ms": ..., "user_id": ..., "params": {...}}, ...]}
// and removes a batch only after a 2xx answer, so nothing is lost to a refused connection,
// an error answer or a timeout. A failed batch is tried again after a pause that doubles
// (up to 30 s) a bounded number of times; then the uploader waits for the next event (or
// the next run). Stopping interrupts a pause and a request in flight.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "platform/sdk/AppBackendSettings.h"

namespace httplib
{
class Client;
}

namespace Platform
{
class EventUploader
{
 public:
  static constexpr double MAX_BACKOFF_SECONDS = 30.0;

  struct Stats
  {
    int64_t uploaded = 0;  // events the collector accepted
    int64_t batches = 0;
    int64_t failedAttempts = 0;
    int lastStatus = 0;  // HTTP status of the last answer, 0 when none came
    std::string lastError;
  };

  // Starts the thread; it uploads whatever is queued from an earlier run at once.
  explicit EventUploader(AppBackendSettings _settings);
  ~EventUploader();
  EventUploader(const EventUploader&) = delete;
  EventUploader& operator=(const EventUploader&) = delete;

  // Any thread: events were queued.
  void WakeUp();
  void Stop();
  Stats GetStats() const;
  // No batch in flight and nothing more to send right now.
  bool IsIdle() const { return m_idle.load(); }

 private:
  void Run();
  // One round: batches until the queue is empty, stopped, or out of retries.
  void UploadAll(class ServicesDatabase& _db);
  bool PostBatch(const std::string& _body, std::string& _error, int& _status);
  std::string BuildBody(const class ServicesDatabase& _db, const struct EventBatch& _batch) const;
  // Sleeps unless stopped or woken (_wakeable); false when stopped.
  bool Pause(double _seconds, bool _wakeable);

  AppBackendSettings m_settings;
  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_woken = true;  // the first round sends what an earlier run left
  bool m_stopping = false;
  httplib::Client* m_activeClient = nullptr;  // guarded by m_mutex, to stop a request in flight
  Stats m_stats;                              // guarded by m_mutex
  std::atomic<bool> m_idle{false};
  std::thread m_thread;
};
}  // namespace Platform
