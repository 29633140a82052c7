#pragma once
// MemoryFileSystem: a save folder that lives in memory, for races played without the
// player's save file (simulations, tests): the save owner works as usual and nothing
// reaches the disk.

#include <map>
#include <string>

#include "data/FileSystem.h"

namespace Morvel
{
class MemoryFileSystem final : public IFileSystem
{
 public:
  int CreateTemp(std::string& _pathTemplate, int& _fd) override;
  int Write(int _fd, const char* _data, size_t _size, size_t& _written) override;
  int Sync(int _fd) override;
  int Close(int _fd) override;
  int Rename(const std::string& _from, const std::string& _to) override;
  int SyncDirectory(const std::string& _directory) override;
  int Unlink(const std::string& _path) override;
  int MakeDirectories(const std::string& _directory) override;
  int ReadFile(const std::string& _path, std::string& _contents) override;
  bool Exists(const std::string& _path) override;
  // Files in memory are always new: nothing here is ever stale.
  int ModificationTime(const std::string& _path, std::chrono::system_clock::time_point& _time) override;
  std::vector<std::string> List(const std::string& _directory) override;

  void Clear();

 private:
  std::map<std::string, std::string> m_files;
  std::map<int, std::string> m_open;  // descriptor to path
  int m_nextDescriptor = 3;
  int m_nextTemp = 0;
};
}  // namespace Morvel
