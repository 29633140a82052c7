/*
 * Reads small files whole and replaces them by rename. WriteAtomically() fills a temporary file
 * and swaps it in, Read() tells a missing file from an unreadable one through _error, and
 * KeepAside() moves a file out of the way.
 */
#include "platform/sdk/SdkFiles.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace Platform
{
namespace
{
bool WriteAll(int _fd, const std::string& _text)
{
  size_t done = 0;
  while (done < _text.size())
  {
    // write() may take part of the text or be interrupted by a signal, so the loop carries on
    // after the bytes already taken.
    const ssize_t wrote = write(_fd, _text.data() + done, _text.size() - done);
    if (wrote < 0 && errno == EINTR)
    {
      continue;
    }
    if (wrote <= 0)
    {
      return false;
    }
    done += static_cast<size_t>(wrote);
  }
  return true;
}
}  // namespace

bool SdkFiles::WriteAtomically(const std::string& _path, const std::string& _text, std::string& _error)
{
  const std::filesystem::path target(_path);
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Placed beside the target because rename() cannot replace a file across file systems.
  std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0)
  {
    _error = "cannot create a file in " + folder.string() + ": " + std::strerror(errno);
    return false;
  }
  // Synced before the rename; otherwise a crash could leave the target's name on a file whose
  // contents never reached the disk.
  const bool written = WriteAll(fd, _text) && fsync(fd) == 0;
  // close() may change errno, so the reason for a failed write or sync is saved first.
  const int writeErrno = errno;
  const bool closed = close(fd) == 0;
  if (!written || !closed || rename(name.data(), _path.c_str()) != 0)
  {
    _error = "cannot write " + _path + ": " + std::strerror(written && closed ? errno : writeErrno);
    unlink(name.data());
    return false;
  }
  // The new file is in place by now, so a folder that cannot be opened or synced does not turn the
  // result into a failure.
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0)
  {
    fsync(dir);
    close(dir);
  }
  return true;
}

std::string SdkFiles::KeepAside(const std::string& _path)
{
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const std::string aside =
      _path + ".unreadable-" + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
  return rename(_path.c_str(), aside.c_str()) == 0 ? aside : std::string();
}

std::optional<std::string> SdkFiles::Read(const std::string& _path, std::string& _error)
{
  std::error_code ec;
  if (!std::filesystem::exists(_path, ec))
  {
    return std::nullopt;
  }
  std::ifstream in(_path, std::ios::binary);
  if (!in)
  {
    _error = "cannot read " + _path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace Platform
