// cannonhill-save: the maintainer's look at a player's save file.
//
//   cannonhill-save show   [--data-dir DIR]                the decrypted save as pretty JSON
//   cannonhill-save check  [--data-dir DIR]                load it through the game's records:
//                                                          each record's values and every assertion
//   cannonhill-save import [--data-dir DIR] [--force] FILE.json
//                                                          validate a save object and write it,
//                                                          encrypted, atomically
//
// Exit codes (SaveCheck.h): 0 done, 1 bad command line, 2 no such file, 3 the file is
// unreadable (cannot be read, not Base64, not the game's key, not JSON, nested too
// deep), 4 the cipher setting is missing or broken, 5 the save loads with assertions or
// values out of range (check) or fails validation (import), 6 a save file already exists
// (import without --force), 7 the save file could not be written, 8 a game (or another
// import) is using the data folder.

#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "SaveCheck.h"
#include "data/DataFolder.h"
#include "data/FileSystem.h"
#include "data/SaveFileCodec.h"
#include "data/SecurityHelpers.h"
#include "platform/runtime/Console.h"

namespace
{
using namespace SaveTool;

std::string SavePath() { return DataFolder::Path() + "/info.dat"; }

int Show()
{
  if (!SecurityHelpers::IsReady())
  {
    std::fprintf(stderr, "cannonhill-save: %s\n", SecurityHelpers::SetupError().c_str());
    return EXIT_NO_CIPHER;
  }
  PosixFileSystem fs;
  const std::string path = SavePath();
  if (!fs.Exists(path))
  {
    std::fprintf(stderr, "cannonhill-save: no save file at '%s'\n", path.c_str());
    return EXIT_NO_FILE;
  }
  std::string bytes;
  if (const int error = fs.ReadFile(path, bytes); error != 0)
  {
    std::fprintf(stderr, "cannonhill-save: '%s' cannot be read: %s\n", path.c_str(), std::strerror(error));
    return EXIT_UNREADABLE;
  }
  const auto decoded = Morvel::SaveFileCodec::Decode(bytes);
  if (decoded.status == Morvel::SaveFileCodec::eDecodeStatus::Unreadable ||
      decoded.status == Morvel::SaveFileCodec::eDecodeStatus::NoCipher)
  {
    std::fprintf(stderr, "cannonhill-save: '%s' is unreadable: %s\n", path.c_str(), decoded.error.c_str());
    return EXIT_UNREADABLE;
  }
  std::printf("%s\n", decoded.save.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
  return EXIT_DONE;
}
}  // namespace

int main(int _argc, char** _argv)
{
  // Library log lines are for the game; the tool reports in its own words.
  Platform::Console::SetSink([](Platform::ConsoleLevel, std::string_view) {});
  // Under a file-size limit a write fails with EFBIG and is reported, instead of the
  // signal ending the tool without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  CLI::App app{"Inspect and repair a Cannonhill save file"};
  app.require_subcommand(1);
  app.fallthrough();
  std::optional<std::string> dataDir;
  app.add_option("--data-dir", dataDir, "Folder of the save file (default: $XDG_DATA_HOME/cannonhill)")
      ->check(CLI::Validator([](const std::string& _value)
                             { return _value.empty() ? std::string("the folder name is empty") : std::string(); },
                             "DIR"));
  CLI::App* show = app.add_subcommand("show", "Print the decrypted save file as pretty JSON");
  CLI::App* check = app.add_subcommand("check", "Load the save file through the game's records and report");
  CLI::App* import = app.add_subcommand("import", "Validate a JSON save object and write it as the save file");
  std::string importFile;
  bool force = false;
  import->add_option("FILE", importFile, "The save object as JSON text")->required();
  import->add_flag("--force", force, "Replace an existing save file");
  try
  {
    app.parse(_argc, _argv);
  }
  catch (const CLI::ParseError& e)
  {
    return app.exit(e) == 0 ? EXIT_DONE : EXIT_USAGE;
  }
  DataFolder::SetOverride(dataDir);
  if (show->parsed())
  {
    return Show();
  }
  if (check->parsed())
  {
    return Check(SavePath());
  }
  if (import->parsed())
  {
    return Import(importFile, SavePath(), force);
  }
  return EXIT_USAGE;
}
