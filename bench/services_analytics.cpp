// Cost of analytics on the game's own path, measured in this one run:
//   LocalAppBackend::LogEvent of a level-end event (main thread: parameters to JSON, one
//   INSERT into the queue)  vs  an INSERT of the same row into the same database by hand
//   (one prepared statement, the same columns)
//   EventUploader sending 10,000 queued events to a collector on 127.0.0.1 (events per
//   second, batches of 500; the collector parses every body)
// Both sides of the first ratio run the same number of rounds on the same file, in
// alternating blocks.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/runtime/Console.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdk/EventQueue.h"
#include "platform/sdk/EventUploader.h"
#include "platform/sdk/LocalAppBackend.h"
#include "platform/sdk/ServicesDatabase.h"

namespace
{
using Clock = std::chrono::steady_clock;
// 5,000 events for each side, split over BLOCKS: 5000 / 10 gives 500 per block. Keep ROUNDS a
// multiple of BLOCKS, since the integer division would otherwise drop the remainder.
constexpr int ROUNDS = 5000;
constexpr int BLOCKS = 10;
constexpr int UPLOAD_EVENTS = 10000;

double Seconds(Clock::duration _d) { return std::chrono::duration<double>(_d).count(); }

// HandBlock carries these same six values, in this order, as ready-made JSON. Change both together
// or the two sides no longer store the same row.
const std::vector<Platform::IAppBackendSdk::Parameter> LEVEL_END = {{"character", std::string("car_03")},
                                                                    {"level", int64_t{12}},
                                                                    {"ball", std::string("Normal")},
                                                                    {"position", int64_t{1}},
                                                                    {"score", int64_t{17}},
                                                                    {"win", int64_t{1}}};

// One block of each side, alternated and repeated, so a busy machine slows both alike; the
// medians of the blocks are compared.
struct LogSides
{
  // Members are destroyed in reverse order, so the prepared statement goes before the database it
  // belongs to, and the engine that owns the backend goes last.
  Platform::Engine engine;
  // Borrowed: the engine takes ownership in SetUp, so this is valid only while the engine lives.
  Platform::LocalAppBackend* backend = nullptr;
  Platform::ServicesDatabase db;
  Platform::SqliteStatement insert;
  // Runs on across blocks, so each hand-written row gets its own uuid: the second block starts at
  // hand-500.
  int handRows = 0;
};

void SetUp(LogSides& _sides, const std::string& _folder)
{
  Platform::AppBackendSettings settings;
  settings.dataFolder = _folder;
  settings.installCrashHandler = false;
  // 500,000, far above the 10,000 rows both sides insert together, so the runs stay well below the
  // queue's limit.
  settings.maxQueuedEvents = 100 * ROUNDS;
  _sides.backend = &_sides.engine.AddSystem(std::make_unique<Platform::LocalAppBackend>(settings));
  _sides.backend->CheckAndFixDependenciesAsync([](Platform::IAppBackendSdk::DependencyResult) {});
  // The dependency check is asynchronous, so frames are stepped before collection is switched on.
  _sides.engine.StepFrames(2, 1.0F / 60.0F);
  _sides.backend->SetAnalyticsCollectionEnabled(true);
  _sides.backend->SetUserId("3f2a9c0d1e4b4a7f9b6c2d8e0f1a2b3c");
  std::string error;
  // A second connection to the file in the backend's own data folder, so both sides insert into
  // the same table.
  _sides.db.Open(Platform::ServicesDatabase::PathIn(_folder), error);
  _sides.insert =
      _sides.db.Prepare("INSERT INTO events(uuid, name, params, user_id, time_utc_ms) VALUES(?1, ?2, ?3, ?4, ?5)");
}

// Mean seconds per event over one block. The engine is not stepped inside the loop, so only the
// LogEvent calls themselves are timed.
double LogBlock(LogSides& _sides, int _count)
{
  const auto start = Clock::now();
  for (int i = 0; i < _count; ++i)
  {
    _sides.backend->LogEvent("level_end", LEVEL_END);
  }
  return Seconds(Clock::now() - start) / _count;
}

double HandBlock(LogSides& _sides, int _count)
{
  // Built before the clock starts: the hand side pays for binding and inserting but not for making
  // JSON, which LogEvent does on each call.
  const std::string params = R"({"character":"car_03","level":12,"ball":"Normal","position":1,"score":17,"win":1})";
  const auto start = Clock::now();
  for (int i = 0; i < _count; ++i)
  {
    _sides.insert.Bind(1, "hand-" + std::to_string(_sides.handRows++))
        .Bind(2, "level_end")
        .Bind(3, params)
        .Bind(4, "3f2a9c0d1e4b4a7f9b6c2d8e0f1a2b3c")
        .Bind(5, int64_t{1767225600000});
    _sides.insert.Run();
  }
  return Seconds(Clock::now() - start) / _count;
}

// Sorts its own copy, so the caller's blocks keep their order. Needs at least one value; with an
// even count it takes the upper of the middle two, index 5 of 10.
double Median(std::vector<double> _values)
{
  std::sort(_values.begin(), _values.end());
  return _values[_values.size() / 2];
}

double TimeUpload(const std::string& _folder)
{
  {
    Platform::ServicesDatabase db;
    std::string error;
    db.Open(Platform::ServicesDatabase::PathIn(_folder), error);
    // Clears the rows left by the logging comparison, so the upload starts from exactly
    // UPLOAD_EVENTS rows.
    db.Execute("DELETE FROM events");
    Platform::EventQueue queue(db, UPLOAD_EVENTS * 2);
    // One transaction around all the pushes, so filling the queue does not cost a commit per
    // event. The enclosing scope then closes this connection before the uploader starts.
    db.BeginImmediate();
    for (int i = 0; i < UPLOAD_EVENTS; ++i)
    {
      queue.Push("level_end", R"({"level":12,"score":17})", "user", i);
    }
    db.Commit();
  }
  httplib::Server server;
  // Atomic because the handler runs on the server's threads, not on this one.
  std::atomic<int64_t> received{0};
  server.Post("/collect",
              [&](const httplib::Request& _request, httplib::Response& _answer)
              {
                received += static_cast<int64_t>(nlohmann::json::parse(_request.body)["events"].size());
                _answer.status = 204;
              });
  // Binding first yields the free port that the collector URL needs, before the blocking listen
  // call moves to its own thread.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread listener([&]() { server.listen_after_bind(); });
  // The clock starts only once the server is running, so its start-up is not counted as upload
  // time.
  while (!server.is_running())
  {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  Platform::AppBackendSettings settings;
  settings.dataFolder = _folder;
  settings.collectorUrl = "http://127.0.0.1:" + std::to_string(port) + "/collect";
  settings.uploadGatherSeconds = 0.0;
  // Taken before the uploader is constructed, so its start-up is part of the result.
  const auto start = Clock::now();
  double seconds = 0.0;
  {
    Platform::EventUploader uploader(settings);
    // Bounded: a broken collector ends the measurement instead of hanging it.
    while (uploader.GetStats().uploaded < UPLOAD_EVENTS && Clock::now() - start < std::chrono::seconds(120))
    {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Read while the uploader still exists, so the time to shut it down is left out.
    seconds = Seconds(Clock::now() - start);
    if (uploader.GetStats().uploaded < UPLOAD_EVENTS)
    {
      std::printf("upload incomplete: %lld of %d (%s)\n", static_cast<long long>(uploader.GetStats().uploaded),
                  UPLOAD_EVENTS, uploader.GetStats().lastError.c_str());
    }
  }
  // Stopping makes the blocking listen call return; without it the join would wait forever.
  server.stop();
  listener.join();
  return seconds;
}
}  // namespace

int main()
{
  Platform::Console::SetSink([](Platform::ConsoleLevel, std::string_view) {});
  // The process id keeps simultaneous runs out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("cannonhill-bench-services-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string folder = dir.string();

  double logged = 0.0;
  double hand = 0.0;
  {
    // Scoped so that the backend and the second connection are gone before TimeUpload empties and
    // refills the same database.
    LogSides sides;
    SetUp(sides, folder);
    std::vector<double> logBlocks;
    std::vector<double> handBlocks;
    for (int block = 0; block < BLOCKS; ++block)
    {
      logBlocks.push_back(LogBlock(sides, ROUNDS / BLOCKS));
      handBlocks.push_back(HandBlock(sides, ROUNDS / BLOCKS));
    }
    logged = Median(logBlocks);
    hand = Median(handBlocks);
  }
  std::printf(
      "analytics LogEvent: %.2f us per event; hand INSERT of the same row: %.2f us; ratio %.2f "
      "(medians of %d alternating blocks)\n",
      logged * 1e6, hand * 1e6, logged / hand, BLOCKS);
  const double upload = TimeUpload(folder);
  std::printf("upload of %d queued events to a loopback collector: %.3f s, %.0f events/s\n", UPLOAD_EVENTS, upload,
              UPLOAD_EVENTS / upload);
  std::filesystem::remove_all(dir);
  return 0;
}
