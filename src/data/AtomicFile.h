#pragma once
// AtomicFile: replaces a file so that a crash or a failed write never leaves it torn or
// missing. The bytes go to a temporary file in the same folder (a rename across file
// systems is not atomic), which is flushed to disk, renamed over the target and
// followed by a flush of the folder entry. Any failure before the rename removes the
// temporary file and leaves the previous target untouched.
//
// Temporary files carry the writer's process id, so that a load next to a running game
// (the save tool's check, a second start) can tell a write in flight from one left by a
// process that died mid-write.

#include <chrono>
#include <string>
#include <string_view>

#include "data/FileSystem.h"

class AtomicFile
{
 public:
  // Temporary files are named <target> + TEMP_INFIX + "<pid>-" + six random characters.
  static constexpr std::string_view TEMP_INFIX = ".tmp-";
  // A temporary file this old is stale whoever wrote it: a save takes milliseconds.
  static constexpr std::chrono::seconds STALE_AFTER{60};

  // True when the new file is in place. False with the failed step and its system error
  // in _error; the previous file is then untouched. When the folder could not be flushed
  // after the rename the file is in place but may not survive a power cut: the result
  // is true, *_durable (when given) false and _error says why.
  static bool Replace(IFileSystem& _fs, const std::string& _path, std::string_view _bytes, std::string& _error,
                      bool* _durable = nullptr);

  // The folder and temporary path of a writer that replaces the same file again and
  // again (the save): kept by it, a replace builds no new strings.
  struct Scratch
  {
    std::string path;  // the target the folder belongs to
    std::string folder;
    std::string temp;
  };
  // Fills _scratch for replacing _path, ahead of the first Replace.
  static void Prepare(const std::string& _path, Scratch& _scratch);
  // Replace, with the paths in _scratch.
  static bool Replace(IFileSystem& _fs, const std::string& _path, std::string_view _bytes, std::string& _error,
                      bool* _durable, Scratch& _scratch);
  // Removes the temporary files next to _path that no live writer owns: those of a
  // process that is gone, and any older than STALE_AFTER. Returns how many were removed.
  static int RemoveStaleTemporaries(IFileSystem& _fs, const std::string& _path);
};
