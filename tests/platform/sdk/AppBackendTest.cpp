// The desktop app-backend back end: the services database, the bounded event queue, the
// upload to a collector and the remote-configuration fetch, against a loopback server.

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "SdkFixture.h"
#include "platform/sdk/EventQueue.h"
#include "platform/sdk/EventUploader.h"
#include "platform/sdk/LocalAppBackend.h"
#include "platform/sdk/RemoteConfigStore.h"
#include "platform/sdk/ServicesDatabase.h"

namespace
{
using Platform::AppBackendSettings;
using Platform::EventQueue;
using Platform::EventUploader;
using Platform::IAppBackendSdk;
using Platform::LocalAppBackend;
using Platform::ServicesDatabase;
using TestSupport::LoopbackServer;
using TestSupport::WaitFor;

// Runs the app back end against a temporary folder and a loopback HTTP server. Logged events go
// into a queue in the services database, and an uploader sends them in batches and removes them
// once the collector has accepted them. Remote configuration takes a separate path: a fetch stores
// values, and they take effect only on activation. Answers to callbacks arrive on frames, so tests
// must either run engine frames or call OnFrameStart themselves before they check a result. The
// helpers open the database on a connection of their own to see what is really stored.
class AppBackendTest : public TestSupport::SdkFixture
{
 protected:
  // Short times keep the failure cases quick. The read timeout of 0.3 s has to stay below the 800
  // ms that the slow servers wait, or those cases would succeed. No collector or configuration
  // source is set here; tests that need one add it.
  AppBackendSettings Settings() const
  {
    AppBackendSettings settings;
    settings.dataFolder = m_folder.Path();
    settings.appVersion = "1.2.3";
    settings.uploadGatherSeconds = 0.0;
    settings.uploadBackoffSeconds = 0.01;
    settings.uploadMaxRetries = 2;
    settings.httpConnectTimeoutSeconds = 1.0;
    settings.httpReadTimeoutSeconds = 0.3;
    settings.installCrashHandler = false;
    return settings;
  }
  // Adds the back end to the engine and waits for its dependency check.
  LocalAppBackend& Boot(AppBackendSettings _settings, IAppBackendSdk::DependencyResult* _result = nullptr)
  {
    // The engine takes ownership and the tests work with the returned reference, so the back end
    // lives as long as the engine keeps it.
    auto& backend = Engine().AddSystem(std::make_unique<LocalAppBackend>(std::move(_settings)));
    bool answered = false;
    // The callback writes to locals of this method and to the caller's result by reference, so it
    // relies on being answered within the three frames run below.
    backend.CheckAndFixDependenciesAsync(
        [&](IAppBackendSdk::DependencyResult _r)
        {
          answered = true;
          if (_result != nullptr)
          {
            *_result = _r;
          }
        });
    EXPECT_FALSE(answered) << "the check answers later, on a frame";
    Frames(3);
    EXPECT_TRUE(answered);
    return backend;
  }
  std::vector<EventQueue::Event> QueuedEvents() const
  {
    // A second connection to the same file sees only what has been committed, even while the back
    // end has the database open.
    ServicesDatabase db;
    std::string error;
    EXPECT_TRUE(db.Open(ServicesDatabase::PathIn(m_folder.Path()), error)) << error;
    // The limit of 1000 is far above what any test here logs, so the list is the whole queue.
    return EventQueue::ReadOldest(db, 1000);
  }
  int64_t Queued() const
  {
    ServicesDatabase db;
    std::string error;
    EXPECT_TRUE(db.Open(ServicesDatabase::PathIn(m_folder.Path()), error)) << error;
    return EventQueue::CountIn(db);
  }
};

// Opens a database twice to show that its data survives, then tries three paths that have to be
// refused with a readable reason and left closed.
TEST_F(AppBackendTest, DatabaseMigratesOnceAndRefusesWhatItCannotRead)
{
  std::string error;
  {
    // The inner scope destroys the first connection before the second opens, so the value 7 read
    // later must have come from the file.
    ServicesDatabase first;
    ASSERT_TRUE(first.Open(ServicesDatabase::PathIn(m_folder.Path()), error)) << error;
    ASSERT_TRUE(first.WriteMeta("k", 7));
  }
  ServicesDatabase again;
  ASSERT_TRUE(again.Open(ServicesDatabase::PathIn(m_folder.Path()), error)) << error;
  EXPECT_EQ(again.ReadMeta("k", 0), 7) << "reopening keeps the data";
  // SQLite keeps user_version in the file itself, so the number is still there for the first case
  // below, where Open must refuse a schema it does not know.
  ASSERT_TRUE(again.Execute("PRAGMA user_version=99"));
  again.Close();

  struct Case
  {
    const char* name;
    // Called inside the loop, so each bad file is written just before its own case opens it.
    std::function<std::string()> make;  // the path to open
    const char* reason;
  };
  const Case cases[] = {
      {"newer schema", [&]() { return ServicesDatabase::PathIn(m_folder.Path()); }, "newer version"},
      {"not a database",
       [&]()
       {
         // The temporary stream closes at the end of this statement, so the text is on disk before
         // the path is returned.
         std::ofstream(m_folder.File("junk.db")) << "this is not a database, just text that is long enough";
         return m_folder.File("junk.db");
       },
       "not a database"},
      {"folder is a file",
       [&]()
       {
         std::ofstream(m_folder.File("plain")) << "x";
         // A regular file stands where the path needs a folder, so no database can be created
         // below it.
         return m_folder.File("plain") + "/services.db";
       },
       "cannot open"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    ServicesDatabase db;
    std::string reason;
    EXPECT_FALSE(db.Open(c.make(), reason));
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    EXPECT_FALSE(db.IsOpen());
  }
}

TEST_F(AppBackendTest, DependencyFailureCarriesTheReason)
{
  // Written before Boot, so the dependency check meets the bad file when it opens the database.
  std::ofstream(m_folder.File("services.db")) << "not a database at all, but a text file of some length";
  IAppBackendSdk::DependencyResult result;
  LocalAppBackend& backend = Boot(Settings(), &result);
  EXPECT_NE(result.status, IAppBackendSdk::eDependencyStatus::Available);
  EXPECT_NE(result.exception.find("not a database"), std::string::npos) << result.exception;
  // A failed check leaves no default app, and an empty name is how callers can tell.
  EXPECT_EQ(backend.GetDefaultApp(), "");
  backend.SetAnalyticsCollectionEnabled(true);
  backend.LogEvent("Lost", {});  // no queue: nothing kept, nothing crashes
  EXPECT_EQ(backend.Events(), nullptr);
}

TEST_F(AppBackendTest, EventsAreKeptOnlyWhileCollectionIsOnWithTheirParametersInOrder)
{
  LocalAppBackend& backend = Boot(Settings());
  backend.SetUserId("user-1");
  // Collection has not been switched on yet, so this event is discarded for good and does not
  // appear when collection starts.
  backend.LogEvent("Off", {{"a", int64_t{1}}});
  backend.SetAnalyticsCollectionEnabled(true);
  backend.LogEvent("level_end", {{"character", std::string("car_03")},
                                 {"level", int64_t{12}},
                                 {"big", int64_t{1} << 40},
                                 {"ball", std::string("Normal")}});
  const std::vector<EventQueue::Event> events = QueuedEvents();
  ASSERT_EQ(events.size(), 1U);
  EXPECT_EQ(events[0].name, "level_end");
  EXPECT_EQ(events[0].userId, "user-1");
  // The text is compared as a whole, so the order matters: sorting the keys would put \"ball\"
  // first.
  EXPECT_EQ(events[0].params, R"({"character":"car_03","level":12,"big":1099511627776,"ball":"Normal"})");
  // A textual UUID has 32 hex digits and 4 hyphens.
  EXPECT_EQ(events[0].uuid.size(), 36U);
  // The expected time comes from the fixture's clock, not the system's, so an event stamped with
  // real time would fail.
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(Clock().UtcNow().time_since_epoch());
  EXPECT_EQ(events[0].timeUtcMs, now.count()) << "the engine's clock";
}

TEST_F(AppBackendTest, QueueDropsTheOldestPastItsLimitAndCountsThem)
{
  ServicesDatabase db;
  std::string error;
  ASSERT_TRUE(db.Open(ServicesDatabase::PathIn(m_folder.Path()), error)) << error;
  // The limit is 5, so pushing e0 to e7 has to drop e0, e1 and e2 and keep e3 to e7.
  EventQueue queue(db, 5);
  for (int i = 0; i < 8; ++i)
  {
    ASSERT_TRUE(queue.Push("e" + std::to_string(i), "{}", "u", i));
  }
  EXPECT_EQ(queue.Count(), 5);
  EXPECT_EQ(queue.Dropped(), 3);
  const std::vector<EventQueue::Event> kept = EventQueue::ReadOldest(db, 10);
  ASSERT_EQ(kept.size(), 5U);
  EXPECT_EQ(kept.front().name, "e3");
  EXPECT_EQ(kept.back().name, "e7");
  // A second queue on the same file (the next run) keeps counting from what is there.
  EventQueue next(db, 5);
  next.Push("e8", "{}", "u", 8);
  EXPECT_EQ(next.Count(), 5);
  // The new queue has dropped only e3 itself, so a total of 4 means that the earlier count of 3
  // was stored in the database and not in the first queue object.
  EXPECT_EQ(next.Dropped(), 4);
}

// The collector's answers; each case says whether the events leave the queue.
TEST_F(AppBackendTest, UploadRemovesEventsOnlyAfterTheCollectorAcceptedThem)
{
  struct Case
  {
    const char* name;
    std::function<void(httplib::Server&, std::atomic<int>&)> route;  // none: nobody listens
    bool accepted;
  };
  const Case cases[] = {
      {"accepted",
       [](httplib::Server& _s, std::atomic<int>& _hits)
       {
         _s.Post("/collect",
                 [&_hits](const httplib::Request&, httplib::Response& _answer)
                 {
                   ++_hits;
                   _answer.status = 204;
                 });
       },
       true},
      {"server error",
       [](httplib::Server& _s, std::atomic<int>& _hits)
       {
         _s.Post("/collect",
                 [&_hits](const httplib::Request&, httplib::Response& _answer)
                 {
                   ++_hits;
                   _answer.status = 500;
                 });
       },
       false},
      {"slow answer",
       [](httplib::Server& _s, std::atomic<int>& _hits)
       {
         _s.Post("/collect",
                 [&_hits](const httplib::Request&, httplib::Response& _answer)
                 {
                   ++_hits;
                   // The client gives up after its 0.3 s read timeout, long before this 200 goes
                   // out. An answer that was not received counts as a failure, so the events must
                   // stay.
                   std::this_thread::sleep_for(std::chrono::milliseconds(800));
                   _answer.status = 200;
                 });
       },
       false},
      {"unreachable", nullptr, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Each case has its own folder, so events left over from a refused upload do not add to the
    // next case's count.
    TestSupport::SdkFolder folder;
    LoopbackServer server;
    std::atomic<int> hits{0};
    AppBackendSettings settings = Settings();
    settings.dataFolder = folder.Path();
    settings.collectorUrl = server.Url("/collect");
    settings.uploadGatherSeconds = 0.3;  // the three events travel in one round
    if (c.route)
    {
      // An empty function, as in the unreachable case, tests false here and the server is never
      // started.
      c.route(server.server(), hits);
      server.Start();
    }
    else
    {
      server.Stop();  // bound but never listening: the connection is refused
    }
    // Held by pointer and not given to the engine, so the test can choose the moment of its
    // destruction.
    auto backend = std::make_unique<LocalAppBackend>(settings);
    bool ready = false;
    backend->CheckAndFixDependenciesAsync([&](IAppBackendSdk::DependencyResult) { ready = true; });
    // No engine drives this back end, so the frames that deliver the answer of the check are made
    // by hand.
    backend->OnFrameStart();
    backend->OnFrameStart();
    ASSERT_TRUE(ready);
    backend->SetAnalyticsCollectionEnabled(true);
    for (int i = 0; i < 3; ++i)
    {
      backend->LogEvent("Event", {{"i", int64_t{i}}});
    }
    // Idle covers both ends: everything sent, or the retries used up. Waiting for an upload count
    // would never finish in the failing cases.
    ASSERT_TRUE(WaitFor([&]() { return backend->Uploader()->IsIdle(); }));
    const EventUploader::Stats stats = backend->Uploader()->GetStats();
    ServicesDatabase db;
    std::string error;
    ASSERT_TRUE(db.Open(ServicesDatabase::PathIn(folder.Path()), error));
    // A refused batch leaves all three rows in the file, so they are still there for a later
    // attempt or the next run.
    EXPECT_EQ(EventQueue::CountIn(db), c.accepted ? 0 : 3) << stats.lastError;
    EXPECT_EQ(stats.uploaded, c.accepted ? 3 : 0);
    if (!c.accepted)
    {
      // The first try and the bounded retries, then it waits for new events.
      EXPECT_EQ(stats.failedAttempts, settings.uploadMaxRetries + 1);
      EXPECT_FALSE(stats.lastError.empty());
    }
    // Destroyed while the server still exists, so the uploader's shutdown is exercised even when a
    // handler may still be sleeping.
    backend.reset();  // stops the uploader; must not hang on the slow server
  }
}

TEST_F(AppBackendTest, UploadBodyCarriesTheEventsAndTheUserProperties)
{
  LoopbackServer server;
  // The handler runs on the server's threads while the test reads the bodies, so both sides take
  // this mutex.
  std::mutex mutex;
  std::vector<std::string> bodies;
  server.server().Post("/collect",
                       [&](const httplib::Request& _req, httplib::Response& _answer)
                       {
                         std::lock_guard<std::mutex> guard(mutex);
                         bodies.push_back(_req.body);
                         _answer.status = 200;
                       });
  server.Start();
  AppBackendSettings settings = Settings();
  settings.collectorUrl = server.Url("/collect");
  // Five events with at most two per request need at least three requests. The test checks the
  // limit and the overall order, not how the events are split.
  settings.uploadBatchSize = 2;
  LocalAppBackend& backend = Boot(settings);
  // Set before the first event, because every body is expected to carry the property.
  backend.SetUserProperty("InstallationID", "abc");
  backend.SetUserId("abc");
  backend.SetAnalyticsCollectionEnabled(true);
  for (int i = 0; i < 5; ++i)
  {
    backend.LogEvent("Event", {{"n", int64_t{i}}, {"s", std::string("x")}});
  }
  ASSERT_TRUE(WaitFor([&]() { return backend.Uploader()->GetStats().uploaded == 5; }));
  std::lock_guard<std::mutex> guard(mutex);
  std::vector<int64_t> seen;
  for (const std::string& body : bodies)
  {
    const nlohmann::json json = nlohmann::json::parse(body);
    EXPECT_EQ(json["app_version"], "1.2.3");
    EXPECT_EQ(json["user_properties"]["InstallationID"], "abc");
    EXPECT_LE(json["events"].size(), 2U);
    for (const auto& event : json["events"])
    {
      EXPECT_EQ(event["user_id"], "abc");
      // Values are collected across the bodies in order of arrival, so a lost, repeated or
      // reordered event shows up in the one comparison below.
      seen.push_back(event["params"]["n"].get<int64_t>());
    }
  }
  EXPECT_EQ(seen, (std::vector<int64_t>{0, 1, 2, 3, 4})) << "each event once, oldest first";
  // Checked as soon as the uploaded count reaches 5, so the uploader has to delete the rows before
  // it counts them as uploaded.
  EXPECT_EQ(Queued(), 0);
}

// The remote configuration's sources; a failure keeps what was active.
TEST_F(AppBackendTest, FetchOfferValuesOnlyAfterActivationAndKeepsThemOnFailure)
{
  struct Case
  {
    const char* name;
    int status;
    const char* body;
    int delayMs;
    bool ok;
  };
  // Only the first case is good. A body is taken whole or not at all, so one nested member is
  // enough to reject it, and the slow case carries valid JSON that fails on the read timeout
  // alone.
  const Case cases[] = {
      {"object", 200, R"({"prob_rate_level": 0.5, "ver_min": "7"})", 0, true},
      {"malformed JSON", 200, R"({"prob_rate_level": 0.5)", 0, false},
      {"not an object", 200, "[1, 2]", 0, false},
      {"nested member", 200, R"({"a": {"b": 1}})", 0, false},
      {"server error", 500, "{}", 0, false},
      {"slow answer", 200, R"({"prob_rate_level": 0.5})", 800, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    TestSupport::SdkFolder folder;
    LoopbackServer server;
    server.server().Get("/config",
                        [&c](const httplib::Request&, httplib::Response& _answer)
                        {
                          std::this_thread::sleep_for(std::chrono::milliseconds(c.delayMs));
                          _answer.status = c.status;
                          _answer.set_content(c.body, "application/json");
                        });
    server.Start();
    AppBackendSettings settings = Settings();
    settings.dataFolder = folder.Path();
    settings.remoteConfigSource = server.Url("/config");
    // Used without a dependency check: fetching and activating are expected to work on their own.
    LocalAppBackend backend(settings);
    // The defaults differ from the fetched values, 0.1 against 0.5 and 0 against 7, so each check
    // can tell which of them is in use.
    backend.SetRemoteConfigDefaults({{"prob_rate_level", 0.1}, {"ver_min", int64_t{0}}});
    bool done = false;
    backend.FetchRemoteConfigAsync(0, [&]() { done = true; });
    EXPECT_EQ(backend.GetLastFetchStatus(), IAppBackendSdk::eFetchStatus::Pending) << "the call does not wait";
    ASSERT_TRUE(WaitFor(
        [&]()
        {
          // The request runs in the background, but its callback comes from OnFrameStart; without
          // this call done would stay false until the wait gave up.
          backend.OnFrameStart();
          return done;
        }));
    EXPECT_EQ(backend.GetLastFetchStatus(),
              c.ok ? IAppBackendSdk::eFetchStatus::Success : IAppBackendSdk::eFetchStatus::Failure)
        << backend.LastFetchError();
    EXPECT_DOUBLE_EQ(backend.GetRemoteConfigDouble("prob_rate_level"), 0.1) << "not before activation";
    // Returns true only when there were fetched values to put in place, so after a failed fetch it
    // is false and the defaults remain.
    EXPECT_EQ(backend.ActivateFetchedRemoteConfig(), c.ok);
    EXPECT_DOUBLE_EQ(backend.GetRemoteConfigDouble("prob_rate_level"), c.ok ? 0.5 : 0.1);
    // The server sends ver_min as the string \"7\", so reading it as a long has to convert the
    // text.
    EXPECT_EQ(backend.GetRemoteConfigLong("ver_min"), c.ok ? 7 : 0);
    EXPECT_FALSE(backend.ActivateFetchedRemoteConfig()) << "nothing new the second time";
  }
}

TEST_F(AppBackendTest, ValuesFetchedButNotActivatedAreActivatedByTheNextRun)
{
  // The source may also be a plain file path, so this test needs no server.
  std::ofstream(m_folder.File("remote.json")) << R"({"prob_rate_level": 0.5, "flag": true})";
  AppBackendSettings settings = Settings();
  settings.remoteConfigSource = m_folder.File("remote.json");
  {
    // This run ends with a successful fetch and no activation, which leaves the values waiting in
    // the data folder.
    LocalAppBackend first(settings);
    bool done = false;
    first.FetchRemoteConfigAsync(0, [&]() { done = true; });
    ASSERT_TRUE(WaitFor(
        [&]()
        {
          first.OnFrameStart();
          return done;
        }));
    ASSERT_EQ(first.GetLastFetchStatus(), IAppBackendSdk::eFetchStatus::Success);
  }
  LocalAppBackend next(settings);
  next.SetRemoteConfigDefaults({{"prob_rate_level", 0.1}});
  EXPECT_DOUBLE_EQ(next.GetRemoteConfigDouble("prob_rate_level"), 0.1);
  // This run never fetched, so a true here means that the waiting values were read back from disk.
  EXPECT_TRUE(next.ActivateFetchedRemoteConfig());
  EXPECT_DOUBLE_EQ(next.GetRemoteConfigDouble("prob_rate_level"), 0.5);
  // The keys come back sorted, not in the source's order, and include \"flag\", which has no
  // default.
  EXPECT_EQ(next.GetRemoteConfigKeys(), (std::vector<std::string>{"flag", "prob_rate_level"}));
  // Created while the previous back end is still alive, so activation must already have written
  // its result to disk and not leave that to the destructor. With nothing waiting, activation
  // returns false, and 0.5 is read although no default was set.
  LocalAppBackend third(settings);
  EXPECT_FALSE(third.ActivateFetchedRemoteConfig());
  EXPECT_DOUBLE_EQ(third.GetRemoteConfigDouble("prob_rate_level"), 0.5) << "activated values stay active";
}

TEST_F(AppBackendTest, FetchWithoutASourceFailsAndTheDataPageArrivesLater)
{
  LocalAppBackend& backend = Boot(Settings());
  bool done = false;
  // A missing source is reported like any other failed fetch: the callback still runs, so a caller
  // waiting for it is not left hanging.
  backend.FetchRemoteConfigAsync(0, [&]() { done = true; });
  ASSERT_TRUE(FramesUntil([&]() { return done; }));
  EXPECT_EQ(backend.GetLastFetchStatus(), IAppBackendSdk::eFetchStatus::Failure);
  EXPECT_NE(backend.LastFetchError().find("no remote configuration source"), std::string::npos);

  std::string failure;
  backend.FetchDataPrivacyUrl([](std::string) { FAIL() << "no page is configured"; },
                              [&](std::string _why) { failure = _why; });
  // Still empty straight after the call, because the failure is delivered on a later frame and
  // never from inside the call.
  EXPECT_EQ(failure, "");
  Frames(3);
  EXPECT_NE(failure, "");
}
}  // namespace

namespace
{
TEST_F(AppBackendTest, ABrokenKeptConfigurationIsSetAsideAndTheDefaultsServe)
{
  // The file is valid JSON, but the value is a list where a single value is expected, so the kept
  // configuration is rejected as a whole.
  std::ofstream(m_folder.File("remote_config.json")) << R"({"active": {"prob_rate_level": [0.5]}})";
  LocalAppBackend backend(Settings());
  backend.SetRemoteConfigDefaults({{"prob_rate_level", 0.1}});
  EXPECT_DOUBLE_EQ(backend.GetRemoteConfigDouble("prob_rate_level"), 0.1);
  EXPECT_FALSE(backend.ActivateFetchedRemoteConfig());
  // The bad file is renamed, not deleted: its old name is free for a new configuration, and
  // exactly one copy remains for inspection.
  EXPECT_FALSE(std::filesystem::exists(m_folder.File("remote_config.json")));
  int aside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
  {
    // Searching backwards from position 0 can only match at the start, so this counts names that
    // begin with the prefix, whatever follows it.
    aside += entry.path().filename().string().rfind("remote_config.json.unreadable-", 0) == 0 ? 1 : 0;
  }
  EXPECT_EQ(aside, 1);
}
}  // namespace

namespace
{
// The collector holds its answer until the test lets it go: frames and new events go on.
TEST_F(AppBackendTest, AnUploadInFlightBlocksNoFrameAndNoEvent)
{
  LoopbackServer server;
  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
  std::atomic<int> inFlight{0};
  server.server().Post("/collect",
                       [&](const httplib::Request&, httplib::Response& _answer)
                       {
                         ++inFlight;
                         std::unique_lock<std::mutex> lock(mutex);
                         // The condition also covers a request that arrives after the release: it
                         // is already true, so later batches pass without waiting.
                         released.wait(lock, [&]() { return release; });
                         _answer.status = 200;
                       });
  server.Start();
  // The flag changes under the mutex so that a handler between its check and its sleep cannot miss
  // it. It is never set back, so calling this twice does no harm.
  auto letGo = [&]()
  {
    {
      std::lock_guard<std::mutex> guard(mutex);
      release = true;
    }
    released.notify_all();
  };
  // A failed check must not leave the server's handler waiting forever.
  std::shared_ptr<void> releaseOnExit(nullptr, [&](void*) { letGo(); });
  AppBackendSettings settings = Settings();
  settings.collectorUrl = server.Url("/collect");
  // Long enough that the held answer does not run into the usual 0.3 s timeout and turn into a
  // failed attempt with retries.
  settings.httpReadTimeoutSeconds = 30.0;
  LocalAppBackend& backend = Boot(settings);
  backend.SetAnalyticsCollectionEnabled(true);
  backend.LogEvent("First", {});
  // Waits until the request is really at the collector, so all the frames and events below fall
  // within the upload.
  ASSERT_TRUE(WaitFor([&]() { return inFlight.load() == 1; }));
  for (int i = 0; i < 10; ++i)
  {
    Frames(10);
    backend.LogEvent("During", {{"i", int64_t{i}}});
  }
  // The first event still counts, because it leaves the queue only once accepted: 1 and the 10
  // logged meanwhile make 11. A database lock held during the request would have stopped those
  // writes.
  EXPECT_EQ(Queued(), 11) << "queued while the first batch waits for its answer";
  letGo();
  ASSERT_TRUE(WaitFor([&]() { return backend.Uploader()->GetStats().uploaded == 11; }));
  EXPECT_EQ(Queued(), 0);
}
}  // namespace
