#pragma once
// GameDataCheck: whether the game's data can be played at all. A refused settings file
// leaves the built-in defaults, which hold no level table; a refused or empty car
// catalogue leaves no car; a refused computer-driver file leaves the computer cars no way
// to drive; a level file that is refused (or has no spawn point for the player's car)
// leaves a level that cannot be raced. Any of these stops the game at start with the
// faults, each naming its file and member, instead of a race with nothing in it.

#include <string>
#include <vector>

namespace Morvel
{
class SingletonGameSettings;

class GameDataCheck
{
 public:
  // Every reason the data cannot be played; empty when it can. Reads every level file
  // the level table names.
  static std::vector<std::string> Faults(const SingletonGameSettings& _settings);
};
}  // namespace Morvel
