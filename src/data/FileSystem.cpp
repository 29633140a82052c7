#include "data/FileSystem.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int PosixFileSystem::CreateTemp(std::string& _pathTemplate, int& _fd)
{
  _fd = ::mkstemp(_pathTemplate.data());
  return _fd < 0 ? errno : 0;
}

int PosixFileSystem::Write(int _fd, const char* _data, size_t _size, size_t& _written)
{
  const ssize_t n = ::write(_fd, _data, _size);
  if (n < 0)
  {
    _written = 0;
    return errno;
  }
  _written = static_cast<size_t>(n);
  return 0;
}

int PosixFileSystem::Sync(int _fd) { return ::fsync(_fd) == 0 ? 0 : errno; }

int PosixFileSystem::Close(int _fd) { return ::close(_fd) == 0 ? 0 : errno; }

int PosixFileSystem::Rename(const std::string& _from, const std::string& _to)
{
  return ::rename(_from.c_str(), _to.c_str()) == 0 ? 0 : errno;
}

int PosixFileSystem::SyncDirectory(const std::string& _directory)
{
  const int fd = ::open(_directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
  {
    return errno;
  }
  const int result = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return result;
}

int PosixFileSystem::Unlink(const std::string& _path) { return ::unlink(_path.c_str()) == 0 ? 0 : errno; }

int PosixFileSystem::MakeDirectories(const std::string& _directory)
{
  std::error_code error;
  std::filesystem::create_directories(_directory, error);
  return error ? error.value() : 0;
}

int PosixFileSystem::ReadFile(const std::string& _path, std::string& _contents)
{
  std::ifstream stream(_path, std::ios::binary);
  if (!stream)
  {
    return errno != 0 ? errno : EIO;
  }
  std::ostringstream buffer;
  buffer << stream.rdbuf();
  if (stream.bad())
  {
    return EIO;
  }
  _contents = buffer.str();
  return 0;
}

bool PosixFileSystem::Exists(const std::string& _path)
{
  struct stat info
  {
  };
  return ::stat(_path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<std::string> PosixFileSystem::List(const std::string& _directory)
{
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(_directory, error))
  {
    names.push_back(entry.path().filename().string());
  }
  return names;
}
