#pragma once
// LaunchOptions: what the command line asks of a run of the game.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Morvel
{
struct LaunchOptions
{
  bool headless = false;
  std::optional<int64_t> frames;  // run this many frames, then quit
  std::optional<uint32_t> seed;
  bool showVersion = false;
  std::optional<std::string> dataDir;     // where the save file lives (default: the XDG data folder)
  std::optional<std::string> logLevel;    // raises (or lowers) the log filter for development
  std::optional<std::string> screenshot;  // PNG of the last frame
  // The window for this run only (the saved settings otherwise, 540 x 960 by default).
  std::optional<int> width;
  std::optional<int> height;
  bool fullscreen = false;            // --fullscreen
  bool windowed = false;              // --windowed: a window even when full screen is saved
  std::optional<int> level;           // progress level to play with --race
  std::optional<int> fps;             // frames a second the window is held to (default: the saved cap, 60)
  std::optional<std::string> region;  // overrides the services' region setting
  bool race = false;  // play one race of --level (headless: the autopilot drives, a JSON line is printed)
  // Play this many races through the screens (boot, terms, Play, race, level end); headless,
  // one JSON line per race.
  std::optional<int> races;
  bool mute = false;                  // no sound this run (the saved volumes are left as they are)
  std::optional<std::string> record;  // the race's replay goes to this file at the end of the run
  std::optional<std::string> replay;  // plays this recorded race again (its level and seed with it)
};

struct LaunchParse
{
  LaunchOptions options;
  int exitCode = 0;  // set with done: the parser already answered (help, version, error)
  bool done = false;
};

LaunchParse ParseLaunchOptions(int _argc, const char* const* _argv);

// The options with the seed the run plays: headless runs replay as they stand (seed 0
// unless one is given); a player's window plays a fresh race every time unless --seed
// names one.
LaunchOptions WithRaceSeed(const LaunchOptions& _options);

// Whether a run with these options plays on the player's data folder (its save file and
// the services' files): every run but a race without --data-dir, which keeps a new
// player's record in memory, and a replay, which plays the recorded save in memory.
bool PlaysOnPlayerData(const LaunchOptions& _options);
}  // namespace Morvel
