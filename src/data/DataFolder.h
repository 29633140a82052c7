#pragma once
// DataFolder: where the player's data lives. The folder given with --data-dir, else
// $XDG_DATA_HOME/cannonhill (when that is an absolute path, as the XDG rules ask), else
// ~/.local/share/cannonhill.

#include <optional>
#include <string>

class DataFolder
{
 public:
  static std::string Path();
  // Path() written into _out: with room enough in _out (a save keeps its path), nothing
  // is allocated.
  static void PathInto(std::string& _out);
  // Set from the command line; none returns to the default.
  static void SetOverride(std::optional<std::string> _folder);
  static std::string DefaultPath();
};
