#pragma once
// AtomicFile: replaces a file so that a crash or a failed write never leaves it torn or
// missing. The bytes go to a temporary file in the same folder (a rename across file
// systems is not atomic), which is flushed to disk, renamed over the target and
// followed by a flush of the folder entry. Any failure removes the temporary file and
// leaves the previous target untouched.

#include <string>
#include <string_view>

#include "data/FileSystem.h"

class AtomicFile
{
 public:
  // Temporary files are named <target> + TEMP_INFIX + six random characters.
  static constexpr std::string_view TEMP_INFIX = ".tmp-";

  // False with the failed step and its system error in _error.
  static bool Replace(IFileSystem& _fs, const std::string& _path, std::string_view _bytes, std::string& _error);
  // Removes temporary files left next to _path by a run that died mid-write; returns
  // how many were removed.
  static int RemoveStaleTemporaries(IFileSystem& _fs, const std::string& _path);
};
