/*
 * Carries out the file operations with POSIX calls and std::filesystem, turning a failure into its
 * error number for the caller. The write steps are separate so that a caller can build an atomic
 * replacement from them: create a temporary file, write, sync and close it, rename it over the
 * target, then sync the directory. Descriptors from CreateTemp belong to the caller, while
 * ReadFile and SyncDirectory close their own.
 */
#include "data/FileSystem.h"

#include <array>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int PosixFileSystem::CreateTemp(std::string& _pathTemplate, int& _fd)
{
  // mkstemp writes the chosen name into the string's own buffer, so the template must be a
  // writable string and keeps its length.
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
  // A write may take fewer bytes than asked and still succeed, so the caller must continue from
  // _written until all is out.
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
  // The error is taken before close, which could overwrite errno.
  const int result = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return result;
}

int PosixFileSystem::Unlink(const std::string& _path) { return ::unlink(_path.c_str()) == 0 ? 0 : errno; }

int PosixFileSystem::MakeDirectories(const std::string& _directory)
{
  // The usual case, at every save: the folder is there, and no path objects are made.
  struct stat info
  {
  };
  if (::stat(_directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
  {
    return 0;
  }
  std::error_code error;
  std::filesystem::create_directories(_directory, error);
  return error ? error.value() : 0;
}

int PosixFileSystem::ReadFile(const std::string& _path, std::string& _contents)
{
  // Plain read(2) rather than a stream: the caller must tell a refused or failed read
  // (the file is kept) from a file read whole, and a stream hides the errno.
  const int fd = ::open(_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
  {
    return errno;
  }
  std::string contents;
  std::array<char, 64 * 1024> buffer{};
  for (;;)
  {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    // A signal interrupted the read before any data arrived, so it is simply tried again.
    if (n < 0 && errno == EINTR)
    {
      continue;
    }
    if (n < 0)
    {
      const int error = errno;
      ::close(fd);
      return error;
    }
    if (n == 0)
    {
      break;
    }
    contents.append(buffer.data(), static_cast<size_t>(n));
  }
  ::close(fd);
  // Assigned only after a complete read, so a failure leaves the caller's string as it was.
  _contents = std::move(contents);
  return 0;
}

bool PosixFileSystem::Exists(const std::string& _path)
{
  struct stat info
  {
  };
  // stat follows symbolic links, so a link to a regular file counts, while a directory or a failed
  // stat gives false.
  return ::stat(_path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int PosixFileSystem::ModificationTime(const std::string& _path, std::chrono::system_clock::time_point& _time)
{
  struct stat info
  {
  };
  if (::stat(_path.c_str(), &info) != 0)
  {
    return errno;
  }
  _time = std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec)));
  return 0;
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
