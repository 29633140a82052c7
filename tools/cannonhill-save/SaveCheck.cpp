/*
 * Inspects a save file or replaces it from JSON, using the game's own record classes as the judge.
 * Check decodes the file, looks for out-of-range progress values, then starts a small engine whose
 * save owner loads the records, and prints them. Import runs the other way: JSON text is parsed,
 * tried on throwaway records, and encoded and written only if nothing was found. Load errors reach
 * both commands through the logger, so an ErrorCollector has to be alive while records load.
 */
#include "SaveCheck.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "core/DebugUtils.h"
#include "core/GlobalEvents.h"
#include "core/ILogger.h"
#include "data/AtomicFile.h"
#include "data/DSGameProgress.h"
#include "data/DSPrivacy.h"
#include "data/DataFolderLock.h"
#include "data/ProgressValueRanges.h"
#include "data/SaveFileCodec.h"
#include "data/SecurityHelpers.h"
#include "data/SingletonGamePlayerSave.h"
#include "platform/runtime/Runtime.h"
#include "race/SingletonGameSettings.h"

namespace SaveTool
{
namespace
{
using Json = nlohmann::ordered_json;

// Keeps the error lines (assertions, failed reads) the game's code raises.
class ErrorCollector : public ILogger
{
 public:
  // Registers this object by address, so lines are gathered only between construction and
  // destruction. The global minimum level stays at Error afterwards.
  ErrorCollector()
  {
    DebugUtils::GlobalMinLogLevel = DebugUtils::eLogLevel::Error;
    DebugUtils::AddLogger(this, DebugUtils::eLogLevel::Error);
  }
  ~ErrorCollector() override { DebugUtils::RemoveLogger(this); }
  // A copy would hold the lines but never have been added as a logger, while its destructor would
  // still try to remove it.
  ErrorCollector(const ErrorCollector&) = delete;
  ErrorCollector& operator=(const ErrorCollector&) = delete;

  void LogInfo(const std::string&) override {}
  void LogWarning(const std::string&) override {}
  void LogError(const std::string& _text) override { lines.push_back(_text); }
  // Only the text is kept; the exception's own message is not.
  void LogException(const std::string& _text, const std::exception&) override { lines.push_back(_text); }
  void LogBreadcrumb(const std::string&) override {}

  std::vector<std::string> lines;
};

// The boot scene's save owner and settings, on the real clock; waking loads the save.
struct GameRecords
{
  Platform::Engine engine{std::make_unique<Platform::RealClock>()};
  // Points at a component created inside the engine's boot scene, so it must not be used after
  // this struct is gone.
  Morvel::SingletonGamePlayerSave* save = nullptr;

  GameRecords()
  {
    Platform::Scene& boot = engine.Scenes().CreateScene("Bootstrap");
    save = boot.CreateGameObject("Save").AddComponent<Morvel::SingletonGamePlayerSave>();
    boot.CreateGameObject("Settings").AddComponent<Morvel::SingletonGameSettings>();
  }
};

// Asked before the save is touched, so a cipher setup problem gets its own exit code instead of
// passing for an unreadable file.
bool CipherReady()
{
  if (SecurityHelpers::IsReady())
  {
    return true;
  }
  std::fprintf(stderr, "cannonhill-save: %s\n", SecurityHelpers::SetupError().c_str());
  return false;
}

void PrintLines(const char* _title, const std::vector<std::string>& _lines)
{
  std::printf("%s (%zu)\n", _title, _lines.size());
  for (const std::string& line : _lines)
  {
    std::printf("  %s\n", line.c_str());
  }
}

// Values of the progress section that the game would keep although they break its rules.
std::vector<std::string> RangeProblems(const Json& _save)
{
  std::vector<std::string> problems;
  // A missing or misshapen section yields no lines here, because this function judges values only;
  // in an import, ValidateSection reports the shape.
  const auto section = _save.find("PROGRESS");
  if (section == _save.end() || !section->is_object() || !section->contains(Morvel::Datastore::JK_Data))
  {
    return problems;
  }
  for (std::string& line : Morvel::ProgressValueRanges::FindOutOfRange(section->at(Morvel::Datastore::JK_Data)))
  {
    problems.push_back("PROGRESS: " + line);
  }
  return problems;
}

// Reasons why a section would not load whole; empty when it would.
std::vector<std::string> ValidateSection(Morvel::Datastore& _ds, const Json& _section)
{
  std::vector<std::string> problems;
  const std::string id = _ds.GetId();
  if (!_section.is_object())
  {
    // Returning here gives one clear message; going on would report both "v" and "d" as wrong for
    // the same cause.
    return {id + ": the section must be an object {\"v\": version, \"d\": {...}}"};
  }
  const auto version = _section.find(Morvel::Datastore::JK_Version);
  const auto data = _section.find(Morvel::Datastore::JK_Data);
  // Does not return yet, so a section with a bad version and bad data gets both lines in one run.
  if (version == _section.end() || !Morvel::FitsInt32(*version))
  {
    problems.push_back(id + ": \"v\" must be a 32-bit integer");
  }
  if (data == _section.end() || !data->is_object())
  {
    problems.push_back(id + ": \"d\" must be an object");
    // The key loop below needs a real object to walk.
    return problems;
  }
  for (const auto& [key, value] : data->items())
  {
    if (!_ds.IsDeclared(key))
    {
      problems.push_back(id + ": unknown key '" + key + "' (it would be dropped at the next save)");
    }
  }
  // Load runs only on a section whose shape and keys passed, so the lines it adds are about the
  // contents. It also overwrites what _ds held, so callers pass a record they can discard.
  if (!problems.empty())
  {
    return problems;
  }
  // Reading every key the way the game does catches wrong kinds, missing keys and
  // list texts that do not parse.
  ErrorCollector errors;
  _ds.Load(_section);
  for (const std::string& line : errors.lines)
  {
    problems.push_back(id + ": " + line);
  }
  return problems;
}
}  // namespace

// Returns at the first obstacle with that obstacle's code; once the file decodes, everything is
// printed and the findings decide the result.
int Check(const std::string& _savePath)
{
  if (!CipherReady())
  {
    return EXIT_NO_CIPHER;
  }
  PosixFileSystem fs;
  if (!fs.Exists(_savePath))
  {
    std::fprintf(stderr, "cannonhill-save: no save file at '%s'\n", _savePath.c_str());
    return EXIT_NO_FILE;
  }
  std::string bytes;
  if (const int error = fs.ReadFile(_savePath, bytes); error != 0)
  {
    std::fprintf(stderr, "cannonhill-save: '%s' cannot be read: %s\n", _savePath.c_str(), std::strerror(error));
    return EXIT_UNREADABLE;
  }
  const auto decoded = Morvel::SaveFileCodec::Decode(bytes);
  if (decoded.status == Morvel::SaveFileCodec::eDecodeStatus::Unreadable ||
      decoded.status == Morvel::SaveFileCodec::eDecodeStatus::NoCipher)
  {
    std::fprintf(stderr, "cannonhill-save: '%s' is unreadable: %s\n", _savePath.c_str(), decoded.error.c_str());
    return EXIT_UNREADABLE;
  }
  // Taken from the decoded JSON itself, since loading raises no complaint about these values.
  const std::vector<std::string> outOfRange = RangeProblems(decoded.save);
  // Must come before the records: constructing GameRecords already loads the save, and a later
  // collector would miss those errors. Being declared first, it is also destroyed last.
  ErrorCollector errors;
  GameRecords records;
  for (const auto& ds : records.save->Datastores())
  {
    // Asks each record to write itself out, so the print shows what it holds after loading rather
    // than the file's text.
    const std::optional<Json> section = ds->Save(Json());
    // The replace handler swaps invalid UTF-8 for a replacement character; the default one would
    // throw and end the report midway.
    std::printf("[%s] (%s)\n%s\n", ds->GetId().c_str(), std::string(ds->GetTypeName()).c_str(),
                section ? section->dump(2, ' ', false, Json::error_handler_t::replace).c_str() : "(nothing)");
  }
  PrintLines("Assertions", errors.lines);
  PrintLines("Out of range", outOfRange);
  // One assertion with no range problem, or the reverse, is enough for EXIT_INVALID.
  return errors.lines.empty() && outOfRange.empty() ? EXIT_DONE : EXIT_INVALID;
}

// Everything that can refuse the input comes before the write, so a refused import leaves an
// existing save as it was.
int Import(const std::string& _jsonFile, const std::string& _savePath, bool _force)
{
  if (!CipherReady())
  {
    return EXIT_NO_CIPHER;
  }
  std::ifstream in(_jsonFile, std::ios::binary);
  if (!in)
  {
    std::fprintf(stderr, "cannonhill-save: cannot open '%s': %s\n", _jsonFile.c_str(), std::strerror(errno));
    return EXIT_NO_FILE;
  }
  std::stringstream text;
  // An empty file sets the fail bit on text, but str() still gives an empty string, which goes to
  // the parser like any other input.
  text << in.rdbuf();
  std::string parseError;
  const std::optional<Json> parsed = Morvel::SaveFileCodec::ParseSaveObject(text.str(), parseError);
  if (!parsed)
  {
    std::fprintf(stderr, "cannonhill-save: '%s' is not a save object: %s\n", _jsonFile.c_str(), parseError.c_str());
    return EXIT_INVALID;
  }
  const Json& save = *parsed;
  std::vector<std::string> problems = RangeProblems(save);
  {
    Morvel::DSPrivacy privacy;
    Morvel::DSGameProgress progress;
    // The casts give both pointers one type, which the braced list needs to be deduced.
    for (Morvel::Datastore* ds :
         {static_cast<Morvel::Datastore*>(&privacy), static_cast<Morvel::Datastore*>(&progress)})
    {
      // A section absent from the JSON is not a problem, so a save object may carry just one of
      // the two.
      if (const auto section = save.find(ds->GetId()); section != save.end())
      {
        for (std::string& p : ValidateSection(*ds, *section))
        {
          // These records stand alone with no player set, so this complaint says nothing about the
          // JSON. The match is on the message text and must follow it if the wording changes.
          if (p.find("Player not set before loading!") == std::string::npos)
          {
            problems.push_back(std::move(p));
          }
        }
      }
    }
  }
  if (!problems.empty())
  {
    PrintLines("Refused: the save object does not load whole", problems);
    return EXIT_INVALID;
  }
  // Written while a game plays on the folder, the import would be overwritten by the
  // game's next save (or overwrite what the game just saved).
  std::unique_ptr<DataFolderLock> lock;
  std::string lockError;
  const std::string folder = std::filesystem::path(_savePath).parent_path().string();
  // The lock lives until the function returns, covering both the existence check and the
  // replacement below.
  if (DataFolderLock::Acquire(folder, lock, lockError) == DataFolderLock::eResult::Busy)
  {
    std::fprintf(stderr, "cannonhill-save: %s; close it first\n", lockError.c_str());
    return EXIT_BUSY;
  }
  PosixFileSystem fs;
  if (fs.Exists(_savePath) && !_force)
  {
    std::fprintf(stderr, "cannonhill-save: a save file exists at '%s'; use --force to replace it\n", _savePath.c_str());
    return EXIT_EXISTS;
  }
  const std::optional<std::string> bytes = Morvel::SaveFileCodec::Encode(save);
  std::string error;
  bool durable = false;
  // Without bytes, Replace is not called and error stays empty, hence the fixed text in the
  // message.
  if (!bytes || !AtomicFile::Replace(fs, _savePath, *bytes, error, &durable))
  {
    std::fprintf(stderr, "cannonhill-save: '%s' not written: %s\n", _savePath.c_str(),
                 bytes ? error.c_str() : "encryption failed");
    return EXIT_WRITE_FAILED;
  }
  // Counts as success: the warning goes to stderr and the exit code is still EXIT_DONE.
  if (!durable)
  {
    // The file is in place; only a power cut before the folder reaches the disk could undo it.
    std::fprintf(stderr, "cannonhill-save: '%s' written, durability not confirmed: %s\n", _savePath.c_str(),
                 error.c_str());
  }
  std::printf("Wrote '%s'\n", _savePath.c_str());
  return EXIT_DONE;
}
}  // namespace SaveTool
