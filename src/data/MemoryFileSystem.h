#pragma once
// MemoryFileSystem: a save folder that lives in memory, for races played without the
// player's save file (simulations, tests): the save owner works as usual and nothing
// reaches the disk.
//
// A race writes its save through at every coin, so a file replaced by a rename keeps its
// storage for the next temporary file, and descriptors reuse their slots: replacing a
// file of no larger size again and again allocates nothing.

#include <map>
#include <string>
#include <vector>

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

  // Removes every file and closes every descriptor; the storage of a few files is kept
  // for the files of the next race.
  void Clear();

 private:
  using Files = std::map<std::string, std::string>;

  struct OpenFile
  {
    int descriptor = -1;  // -1: a free slot, its path kept for the next file opened
    std::string path;
  };

  OpenFile* FindOpen(int _fd);
  // The file at _path, made (empty) when there is none.
  std::string& Touch(const std::string& _path);

  static constexpr size_t KEPT_FILES = 4;

  // A file replaced or removed, kept (up to KEPT_FILES) for the next one made.
  void Keep(Files::node_type _file);

  Files m_files;
  std::vector<Files::node_type> m_spares;
  std::vector<OpenFile> m_open;
  int m_nextDescriptor = 3;
  int m_nextTemp = 0;
};
}  // namespace Morvel
