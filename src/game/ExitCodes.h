#pragma once
// ExitCodes: what the game's exit status tells a script (the README lists them).

namespace Morvel
{
struct ExitCodes
{
  static constexpr int OK = 0;
  // The run went wrong on the way: a headless race did not reach its end, the
  // screenshot or the recording asked for was not written, or a replay did not end as
  // its race was recorded.
  static constexpr int RUN_FAILED = 1;
  // The game cannot start here: no display, no OpenGL, no scene for the level.
  static constexpr int CANNOT_START = 2;
  // A headless run played on the player's save but its save was not written (or saving
  // stopped because the file could not be read); a race prints its result line all the same.
  static constexpr int SAVE_NOT_WRITTEN = 3;
  // The game's data cannot be played: the save cipher setting is missing or broken.
  static constexpr int BAD_GAME_DATA = 4;
  // Another game (or the save tool's import) is using the data folder.
  static constexpr int DATA_FOLDER_BUSY = 5;
  // The replay asked for cannot be played: it cannot be read, it is damaged or cut short,
  // or another version of the game recorded it.
  static constexpr int BAD_REPLAY = 6;
  // The command line is wrong (an unknown flag, a value out of range, an empty folder name).
  static constexpr int USAGE = 64;
};
}  // namespace Morvel
