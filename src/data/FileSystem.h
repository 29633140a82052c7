#pragma once
// FileSystem: the few POSIX file operations the save file needs, behind an interface so
// that tests can make any one step fail (a full disk, a failed fsync, a refused rename)
// and check that the player's previous file survives. Every operation returns 0 or the
// errno of the failure.

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

class IFileSystem
{
 public:
  virtual ~IFileSystem() = default;

  // mkstemp: _pathTemplate ends in "XXXXXX" and is replaced by the name made.
  virtual int CreateTemp(std::string& _pathTemplate, int& _fd) = 0;
  virtual int Write(int _fd, const char* _data, size_t _size, size_t& _written) = 0;
  virtual int Sync(int _fd) = 0;
  virtual int Close(int _fd) = 0;
  virtual int Rename(const std::string& _from, const std::string& _to) = 0;
  virtual int SyncDirectory(const std::string& _directory) = 0;
  virtual int Unlink(const std::string& _path) = 0;
  virtual int MakeDirectories(const std::string& _directory) = 0;
  // The whole file, or the error that stopped the read (ENOENT, EACCES, EIO, ...).
  virtual int ReadFile(const std::string& _path, std::string& _contents) = 0;
  virtual bool Exists(const std::string& _path) = 0;
  virtual int ModificationTime(const std::string& _path, std::chrono::system_clock::time_point& _time) = 0;
  // Names (not paths) of the entries of a folder; empty when it cannot be read.
  virtual std::vector<std::string> List(const std::string& _directory) = 0;
};

class PosixFileSystem : public IFileSystem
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
  int ModificationTime(const std::string& _path, std::chrono::system_clock::time_point& _time) override;
  std::vector<std::string> List(const std::string& _directory) override;
};
