/*
 * Turns the command line into a LaunchOptions and derives the run's seed and its use of the
 * player's data from it. Options, value checks and exclusions are all declared to CLI11 before the
 * parse, which then applies them together. When the parse has already settled the run, done is set
 * with an exit code, so done must be looked at before the options are used.
 */
#include "game/LaunchOptions.h"

#include <random>

#include <CLI/CLI.hpp>

#include "core/DebugUtils.h"
#include "game/ExitCodes.h"
#include "platform/runtime/Console.h"

namespace Morvel
{
LaunchParse ParseLaunchOptions(int _argc, const char* const* _argv)
{
  LaunchParse result;
  // The options are bound by reference, so the parse writes straight into the result. An option
  // that is not given leaves its field at the default, which for an optional is empty.
  LaunchOptions& options = result.options;
  CLI::App app{"Cannonhill: a 30-second king-of-the-hill race down the road to the cannon"};
  app.add_flag("--headless", options.headless, "Run without a window: deterministic frames, no display needed");
  // Zero frames is accepted; a negative count is a usage error.
  app.add_option("--frames", options.frames, "Run this many frames, then quit")->check(CLI::NonNegativeNumber);
  app.add_option("--seed", options.seed, "Seed of the random source, for repeatable runs");
  // A CLI11 validator accepts a value by returning an empty string and refuses it by returning the
  // message to show.
  app.add_option("--data-dir", options.dataDir, "Folder of the save file (default: $XDG_DATA_HOME/cannonhill)")
      ->check(CLI::Validator([](const std::string& _value)
                             { return _value.empty() ? std::string("the folder name is empty") : std::string(); },
                             "DIR"));
  // A plain flag: it sets showVersion but does not set done.
  app.add_flag("--version", options.showVersion, "Print the version and exit");
  app.add_option("--log-level", options.logLevel,
                 "Log filter: None, Exception, Error (default), Warning or Info; overrides CANNONHILL_LOG_LEVEL")
      ->check(
          CLI::Validator([](const std::string& _value)
                         { return DebugUtils::ParseLogLevel(_value) ? std::string() : "not a log level: " + _value; },
                         "LEVEL"));
  app.add_option("--screenshot", options.screenshot, "After the last frame, write it to this PNG file");
  // Range includes both ends: 1 and 16384 pass, 0 and 16385 do not.
  app.add_option("--width", options.width, "Window width in pixels, this run only (default: as saved, 540)")
      ->check(CLI::Range(1, 16384));
  app.add_option("--height", options.height, "Window height in pixels, this run only (default: as saved, 960)")
      ->check(CLI::Range(1, 16384));
  app.add_option("--fps", options.fps, "Frames a second the window is held to, this run only (default: as saved, 60)")
      ->check(CLI::Range(1, 1000));
  // The pointer is kept so that --windowed can exclude it; giving both is an error in either
  // order.
  CLI::Option* fullscreen =
      app.add_flag("--fullscreen", options.fullscreen, "Fill the screen this run, whatever the settings say");
  app.add_flag("--windowed", options.windowed, "Play in a window this run, whatever the settings say")
      ->excludes(fullscreen);
  app.add_option("--level", options.level, "Progress level to play (counted from 1)")->check(CLI::Range(1, 1000000));
  CLI::Option* race = app.add_flag(
      "--race", options.race,
      "Play one race of --level: headless, the autopilot drives and one JSON line with the result is printed");
  CLI::Option* replay =
      app.add_option("--replay", options.replay,
                     "Play a recorded race again, exactly as it went (headless: its result line is printed)");
  app.add_option("--record", options.record,
                 "Write the race's replay to this file when the run ends (with --race or --replay)");
  CLI::Option* loop =
      app.add_option("--races", options.races,
                     "Play this many races through the screens from the boot (the autopilot presses the buttons); "
                     "headless, one JSON line per race")
          ->check(CLI::Range(1, 100000));
  // Together with --replay excluding --race below, this leaves at most one of --race, --replay and
  // --races in a run.
  loop->excludes(race)->excludes(replay);
  app.add_flag("--mute", options.mute, "No sound this run; the volumes in the settings file stay as they are");
  app.add_option("--region", options.region,
                 "What the region check answers: Unknown, InEEA or NotInEEA (default: the services' settings)")
      ->check(CLI::IsMember({"Unknown", "InEEA", "NotInEEA"}, CLI::ignore_case));
  // A replay brings its own level, seed and save.
  replay->excludes(race)->excludes("--level")->excludes("--seed");
  try
  {
    // CLI11 throws for a help request as well as for an error. The exit call prints the text, and
    // its code is folded into the two used here.
    app.parse(_argc, _argv);
  }
  catch (const CLI::ParseError& e)
  {
    // --help and friends answer with 0; every other parse failure is a usage error.
    result.exitCode = app.exit(e) == 0 ? ExitCodes::OK : ExitCodes::USAGE;
    result.done = true;
    return result;
  }
  // Either option is enough, so this rule is checked by hand after the parse. It also refuses
  // --record with --races, which excludes both.
  if (options.record && !options.race && !options.replay)
  {
    Platform::Console::Error("--record needs --race or --replay: it records one race");
    result.exitCode = ExitCodes::USAGE;
    result.done = true;
  }
  return result;
}

// With no options this is true. --race alone gives false, --race with --data-dir gives true, and
// --replay gives false even with --data-dir.
bool PlaysOnPlayerData(const LaunchOptions& _options)
{
  return !_options.replay && (!_options.race || _options.dataDir.has_value());
}

// Works on a copy, so a drawn seed exists only in the result. Call it once and use that result for
// the whole run, since a second call on the same input can draw another seed.
LaunchOptions WithRaceSeed(const LaunchOptions& _options)
{
  LaunchOptions options = _options;
  // A replay plays the recorded race's own seed.
  if (!options.headless && !options.seed && !options.replay)
  {
    options.seed = std::random_device{}();
  }
  return options;
}
}  // namespace Morvel
