#pragma once
// The check and import commands of cannonhill-save: both go through the game's own
// records, so what they accept is exactly what the game loads.

#include <string>

namespace SaveTool
{
enum eExit
{
  EXIT_DONE = 0,
  EXIT_USAGE = 1,
  EXIT_NO_FILE = 2,
  EXIT_UNREADABLE = 3,
  EXIT_NO_CIPHER = 4,
  EXIT_INVALID = 5,
  EXIT_EXISTS = 6,
  EXIT_WRITE_FAILED = 7,
  EXIT_BUSY = 8,
};

// Loads the save through the game's save owner and prints each record and every
// assertion raised on the way.
int Check(const std::string& _savePath);
// Validates the save object in _jsonFile against the records' keys and writes it to
// _savePath, encrypted and atomically.
int Import(const std::string& _jsonFile, const std::string& _savePath, bool _force);
}  // namespace SaveTool
