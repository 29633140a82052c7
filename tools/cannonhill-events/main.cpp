// cannonhill-events: the maintainer's look at what the services keep in a data folder.
//
//   cannonhill-events events    [--data-dir DIR] [--json]   the queued analytics events, oldest first,
//                                                            and how many were dropped
//   cannonhill-events reminders [--data-dir DIR] [--json]   the scheduled local notifications
//   cannonhill-events crashes   [--data-dir DIR]            the crash logs, newest last
//   cannonhill-events all       [--data-dir DIR]            all three
//
// The database is opened read-only; a running game may keep writing beside the tool.
// Exit codes: 0 done, 1 bad command line, 2 no services database (or no data folder),
// 3 the database cannot be read.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "data/DataFolder.h"
#include "data/DateTime.h"
#include "platform/runtime/Console.h"
#include "platform/sdk/CrashReporter.h"
#include "platform/sdk/EventQueue.h"
#include "platform/sdk/ServicesDatabase.h"

namespace
{
// Every subcommand ends in a List function that reads its own source, prints to stdout and returns
// an exit code, with errors going to stderr. Events and reminders each open the services database
// through OpenDatabase, while the crash logs are plain files found by scanning the same data
// folder. The functions ask DataFolder for the path themselves, so main sets the folder override
// before it calls one. The exit codes are ordered numbers, which lets "all" run the three in turn
// and return the largest.
constexpr int EXIT_DONE = 0;
constexpr int EXIT_NO_DATABASE = 2;
constexpr int EXIT_UNREADABLE = 3;

using Json = nlohmann::ordered_json;

// A millisecond is 10'000 ticks here, so 1'500 ms lands 15'000'000 ticks after the Unix epoch, at
// 00:00:01.5 UTC.
std::string UtcText(int64_t _milliseconds)
{
  const DateTime time(DateTime::UNIX_EPOCH_TICKS + _milliseconds * 10'000, DateTime::eKind::Utc);
  return time.ToIsoString();
}

// Takes seconds, not milliseconds, and applies no zone offset itself: the count is labelled local
// as it stands.
std::string LocalText(int64_t _seconds)
{
  const DateTime time(DateTime::UNIX_EPOCH_TICKS + _seconds * DateTime::TICKS_PER_SECOND, DateTime::eKind::Local);
  return time.ToIsoString();
}

// The caller owns _db and may query it only after EXIT_DONE; on another code the message has
// already been printed.
int OpenDatabase(Platform::ServicesDatabase& _db)
{
  const std::string path = Platform::ServicesDatabase::PathIn(DataFolder::Path());
  // Checked before opening so that a missing database gives 2 and one that fails to open gives 3.
  if (!std::filesystem::exists(path))
  {
    std::fprintf(stderr, "cannonhill-events: no services database at '%s'\n", path.c_str());
    return EXIT_NO_DATABASE;
  }
  std::string error;
  if (!_db.OpenReadOnly(path, error))
  {
    std::fprintf(stderr, "cannonhill-events: %s\n", error.c_str());
    return EXIT_UNREADABLE;
  }
  return EXIT_DONE;
}

int ListEvents(bool _json)
{
  Platform::ServicesDatabase db;
  if (const int code = OpenDatabase(db); code != EXIT_DONE)
  {
    return code;
  }
  // The bound of 1'073'741'824 is there to take in the whole queue rather than a page of it.
  const std::vector<Platform::EventQueue::Event> events = Platform::EventQueue::ReadOldest(db, 1 << 30);
  const int64_t dropped = db.ReadMeta(Platform::EventQueue::META_DROPPED, 0);
  if (_json)
  {
    Json list = Json::array();
    for (const auto& event : events)
    {
      // The params are stored as text and parsed so that they nest as JSON instead of appearing as
      // a quoted string. The last argument turns exceptions off: malformed text gives a discarded
      // value and the listing goes on.
      list.push_back({{"id", event.uuid},
                      {"name", event.name},
                      {"time_utc", UtcText(event.timeUtcMs)},
                      {"user_id", event.userId},
                      {"params", Json::parse(event.params, nullptr, false)}});
    }
    std::printf("%s\n", Json{{"events", list}, {"dropped", dropped}}.dump(2).c_str());
    return EXIT_DONE;
  }
  std::printf("%zu queued analytics event(s), %lld dropped\n", events.size(), static_cast<long long>(dropped));
  for (const auto& event : events)
  {
    std::printf("%s  %-24s %s\n", UtcText(event.timeUtcMs).c_str(), event.name.c_str(), event.params.c_str());
  }
  return EXIT_DONE;
}

int ListReminders(bool _json)
{
  Platform::ServicesDatabase db;
  if (const int code = OpenDatabase(db); code != EXIT_DONE)
  {
    return code;
  }
  // The id settles the order of reminders due at the same second. Delivered rows are selected too
  // and are marked in the output.
  Platform::SqliteStatement read = db.Prepare(
      "SELECT trigger_local, title, subtitle, body, category, delivered FROM notifications ORDER BY trigger_local, id");
  Json list = Json::array();
  while (read.Step())
  {
    list.push_back({{"trigger_local", LocalText(read.ColumnInt(0))},
                    {"title", read.ColumnText(1)},
                    {"subtitle", read.ColumnText(2)},
                    {"body", read.ColumnText(3)},
                    {"category", read.ColumnText(4)},
                    {"delivered", read.ColumnInt(5) != 0}});
  }
  // Step() returns false on an error as well as after the last row, so only this check tells them
  // apart. Rows are printed after it, which keeps a partial list off stdout.
  if (read.Failed())
  {
    std::fprintf(stderr, "cannonhill-events: the reminders cannot be read: %s\n", db.LastError().c_str());
    return EXIT_UNREADABLE;
  }
  if (_json)
  {
    std::printf("%s\n", Json{{"reminders", list}}.dump(2).c_str());
    return EXIT_DONE;
  }
  std::printf("%zu scheduled reminder(s)\n", list.size());
  for (const Json& reminder : list)
  {
    std::printf("%s  %s%s - %s\n", reminder["trigger_local"].get<std::string>().c_str(),
                reminder["delivered"].get<bool>() ? "(shown) " : "", reminder["title"].get<std::string>().c_str(),
                reminder["body"].get<std::string>().c_str());
  }
  return EXIT_DONE;
}

int ListCrashes()
{
  std::vector<std::filesystem::path> logs;
  std::error_code ec;
  // With ec, a folder that cannot be opened gives an empty loop instead of an exception, and the
  // error is handled below.
  for (const auto& entry : std::filesystem::directory_iterator(DataFolder::Path(), ec))
  {
    if (entry.is_regular_file() && Platform::CrashReporter::IsCrashLogName(entry.path().filename().string()))
    {
      logs.push_back(entry.path());
    }
  }
  if (ec)
  {
    std::fprintf(stderr, "cannonhill-events: no data folder at '%s'\n", DataFolder::Path().c_str());
    return EXIT_NO_DATABASE;
  }
  // The order comes from the file names, not from file times, so newest last holds only while
  // crash log names sort by time.
  std::sort(logs.begin(), logs.end());
  std::printf("%zu crash log(s)\n", logs.size());
  for (const auto& log : logs)
  {
    std::ifstream in(log);
    std::string first;
    std::string second;
    // The first line is read only to get past it. A log with fewer than two lines leaves second
    // empty and is listed by name alone.
    std::getline(in, first);
    std::getline(in, second);
    std::printf("%s  %s\n", log.filename().c_str(), second.c_str());
  }
  return EXIT_DONE;
}
}  // namespace

int main(int _argc, char** _argv)
{
  // Drops console messages so they cannot mix with the listing or break the JSON.
  Platform::Console::SetSink([](Platform::ConsoleLevel, std::string_view) {});
  CLI::App app{"List what the Cannonhill services keep in a data folder"};
  app.require_subcommand(1);
  // Lets the shared options follow the subcommand, as in "events --json". Subcommands inherit this
  // when they are added, so it has to come before them.
  app.fallthrough();
  std::string dataDir;
  bool json = false;
  app.add_option("--data-dir", dataDir, "The data folder (default: $XDG_DATA_HOME/cannonhill)");
  app.add_flag("--json", json, "Print JSON instead of lines");
  CLI::App* events = app.add_subcommand("events", "The queued analytics events");
  CLI::App* reminders = app.add_subcommand("reminders", "The scheduled local notifications");
  CLI::App* crashes = app.add_subcommand("crashes", "The crash logs");
  CLI::App* all = app.add_subcommand("all", "Events, reminders and crash logs");
  try
  {
    app.parse(_argc, _argv);
  }
  catch (const CLI::ParseError& e)
  {
    // A help request exits with 0; CLI11's various error codes are folded into 1, clear of the
    // tool's own 2 and 3.
    return app.exit(e) == 0 ? 0 : 1;
  }
  if (!dataDir.empty())
  {
    DataFolder::SetOverride(dataDir);
  }
  if (events->parsed())
  {
    return ListEvents(json);
  }
  if (reminders->parsed())
  {
    return ListReminders(json);
  }
  if (crashes->parsed())
  {
    return ListCrashes();
  }
  if (all->parsed())
  {
    // A failure does not stop the later listings. With no database but a readable folder the codes
    // are 2, 2 and 0, so the result is 2.
    int code = ListEvents(json);
    code = std::max(code, ListReminders(json));
    return std::max(code, ListCrashes());
  }
  return 1;
}
