#pragma once
// SdkFiles: the small files the SDK back ends keep in the data folder (the consent flag,
// fetched remote values). Written atomically: a temporary file beside the target, synced,
// renamed over it and the folder synced, so a crash leaves the old file or the new one.

#include <optional>
#include <string>

namespace Platform
{
class SdkFiles
{
 public:
  static bool WriteAtomically(const std::string& _path, const std::string& _text, std::string& _error);
  // None when the file does not exist; _error says why when it exists but cannot be read.
  static std::optional<std::string> Read(const std::string& _path, std::string& _error);
  // Renames a file that could not be understood to "<path>.unreadable-<UTC seconds>", so
  // the replacement written next does not destroy what a maintainer may want to look at.
  // The new name, empty when the rename failed.
  static std::string KeepAside(const std::string& _path);
};
}  // namespace Platform
