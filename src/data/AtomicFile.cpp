/*
 * Builds a temporary name that records this process's id, writes the new contents there and moves
 * them over the target. Failures from the write up to the rename share one cleanup path, which
 * unlinks the temporary file and reports the step. RemoveStaleTemporaries later reads the id back
 * out of such names, so TemporaryPath and WriterOf must agree on the format.
 */
#include "data/AtomicFile.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <optional>

#include <signal.h>
#include <unistd.h>

namespace
{
std::string Describe(std::string_view _step, int _errno) { return std::string(_step) + ": " + std::strerror(_errno); }

std::string FolderOf(const std::string& _path)
{
  const std::filesystem::path folder = std::filesystem::path(_path).parent_path();
  return folder.empty() ? std::string(".") : folder.string();
}

// Signal 0 delivers nothing and only tests whether the process can be signalled. An id that the
// system has since given to another process also counts as alive, which is why the caller checks
// the file's age as well.
bool IsProcessAlive(int _pid)
{
  // EPERM: the process exists but belongs to someone else.
  return ::kill(_pid, 0) == 0 || errno == EPERM;
}

// The writer's process id from the part of a temporary name after the infix:
// "<pid>-XXXXXX", 0 for "XXXXXX" (files of older builds, which named no writer: only
// their age tells), none for a name that is not a temporary file.
std::optional<int> WriterOf(std::string_view _rest)
{
  constexpr size_t RANDOM_PART = 6;
  if (_rest.size() == RANDOM_PART)
  {
    return 0;
  }
  const size_t dash = _rest.find('-');
  // For "4321-AbC123" the dash is at 4 and the length is 4 + 1 + 6 = 11, so the name is accepted.
  if (dash == std::string_view::npos || dash == 0 || _rest.size() != dash + 1 + RANDOM_PART)
  {
    return std::nullopt;
  }
  int pid = 0;
  const auto [end, error] = std::from_chars(_rest.data(), _rest.data() + dash, pid);
  // The number must fill everything before the dash: "12x-AbC123" stops at the "x" and is refused.
  // Ids of 0 or less are refused too, because kill gives them a meaning other than a single
  // process.
  if (error != std::errc() || end != _rest.data() + dash || pid <= 0)
  {
    return std::nullopt;
  }
  return pid;
}

// _path + TEMP_INFIX + "<pid>-XXXXXX", written into _temp.
std::string& TemporaryPath(const std::string& _path, std::string& _temp)
{
  std::array<char, 24> pid{};
  const auto [end, error] = std::to_chars(pid.data(), pid.data() + pid.size(), ::getpid());
  // Assigning and appending in place reuses the string's capacity, so a caller that keeps its
  // Scratch avoids a new allocation.
  _temp.assign(_path);
  _temp += AtomicFile::TEMP_INFIX;
  _temp.append(pid.data(), error == std::errc() ? end : pid.data());
  _temp += "-XXXXXX";
  return _temp;
}

// A write may take fewer bytes than asked: if 6 of 10 are written, the next call starts at offset
// 6 with 4 left. An interrupted call is repeated from the same offset.
int WriteAll(IFileSystem& _fs, int _fd, std::string_view _bytes)
{
  size_t done = 0;
  while (done < _bytes.size())
  {
    size_t written = 0;
    const int error = _fs.Write(_fd, _bytes.data() + done, _bytes.size() - done, written);
    if (error == EINTR)
    {
      continue;
    }
    if (error != 0)
    {
      return error;
    }
    // No progress and no error would repeat forever, so it is reported as an I/O error.
    if (written == 0)
    {
      return EIO;
    }
    done += written;
  }
  return 0;
}
}  // namespace

bool AtomicFile::Replace(IFileSystem& _fs, const std::string& _path, std::string_view _bytes, std::string& _error,
                         bool* _durable)
{
  Scratch scratch;
  return Replace(_fs, _path, _bytes, _error, _durable, scratch);
}

void AtomicFile::Prepare(const std::string& _path, Scratch& _scratch)
{
  if (_scratch.folder.empty() || _scratch.path != _path)
  {
    _scratch.path = _path;
    _scratch.folder = FolderOf(_path);
  }
  // Rebuilt on each call, unlike the folder, so that CreateTemp is given a name ending in "XXXXXX"
  // again.
  TemporaryPath(_path, _scratch.temp);
}

bool AtomicFile::Replace(IFileSystem& _fs, const std::string& _path, std::string_view _bytes, std::string& _error,
                         bool* _durable, Scratch& _scratch)
{
  if (_durable != nullptr)
  {
    *_durable = false;
  }
  Prepare(_path, _scratch);
  const std::string& folder = _scratch.folder;
  if (const int error = _fs.MakeDirectories(folder); error != 0)
  {
    _error = Describe("creating folder '" + folder + "'", error);
    return false;
  }
  std::string& tempPath = _scratch.temp;
  int fd = -1;
  if (const int error = _fs.CreateTemp(tempPath, fd); error != 0)
  {
    _error = Describe("creating a temporary file", error);
    return false;
  }
  // The descriptor is closed here only if the write or the flush failed. After a close attempt,
  // even a failed one, it must not be closed again, since the number may already belong to another
  // file.
  auto abandon = [&](std::string_view _step, int _errno, bool _closeFirst)
  {
    if (_closeFirst)
    {
      _fs.Close(fd);
    }
    _fs.Unlink(tempPath);
    _error = Describe(_step, _errno);
    return false;
  };
  if (const int error = WriteAll(_fs, fd, _bytes); error != 0)
  {
    return abandon("write", error, true);
  }
  // The contents must reach the disk before the rename; otherwise a crash could leave the target
  // name pointing at an empty or partial file.
  if (const int error = _fs.Sync(fd); error != 0)
  {
    return abandon("fsync", error, true);
  }
  if (const int error = _fs.Close(fd); error != 0)
  {
    return abandon("close", error, false);
  }
  if (const int error = _fs.Rename(tempPath, _path); error != 0)
  {
    return abandon("rename", error, false);
  }
  // The new file is in place; a failed folder flush only risks the entry's durability.
  if (const int error = _fs.SyncDirectory(folder); error != 0)
  {
    _error = Describe("fsync of folder '" + folder + "'", error);
    return true;
  }
  if (_durable != nullptr)
  {
    *_durable = true;
  }
  return true;
}

int AtomicFile::RemoveStaleTemporaries(IFileSystem& _fs, const std::string& _path)
{
  const std::string folder = FolderOf(_path);
  const std::string prefix = std::filesystem::path(_path).filename().string() + std::string(TEMP_INFIX);
  const auto now = std::chrono::system_clock::now();
  int removed = 0;
  for (const std::string& name : _fs.List(folder))
  {
    if (name.compare(0, prefix.size(), prefix) != 0)
    {
      continue;
    }
    const std::optional<int> writer = WriterOf(std::string_view(name).substr(prefix.size()));
    if (!writer)
    {
      continue;  // not one of ours
    }
    const std::string path = folder + "/" + name;
    std::chrono::system_clock::time_point modified;
    if (_fs.ModificationTime(path, modified) != 0)
    {
      continue;  // gone already (its writer renamed it)
    }
    // Age applies even to a live writer, while a file that names no writer (0) can go by age only.
    // A modification time in the future gives a negative age and does not count as old.
    const bool old = now - modified >= STALE_AFTER;
    const bool orphaned = *writer != 0 && !IsProcessAlive(*writer);
    if ((old || orphaned) && _fs.Unlink(path) == 0)
    {
      ++removed;
    }
  }
  return removed;
}
