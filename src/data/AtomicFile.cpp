#include "data/AtomicFile.h"

#include <cstring>
#include <filesystem>

namespace
{
std::string Describe(std::string_view _step, int _errno) { return std::string(_step) + ": " + std::strerror(_errno); }

std::string FolderOf(const std::string& _path)
{
  const std::filesystem::path folder = std::filesystem::path(_path).parent_path();
  return folder.empty() ? std::string(".") : folder.string();
}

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
    if (written == 0)
    {
      return EIO;
    }
    done += written;
  }
  return 0;
}
}  // namespace

bool AtomicFile::Replace(IFileSystem& _fs, const std::string& _path, std::string_view _bytes, std::string& _error)
{
  const std::string folder = FolderOf(_path);
  if (const int error = _fs.MakeDirectories(folder); error != 0)
  {
    _error = Describe("creating folder '" + folder + "'", error);
    return false;
  }
  std::string tempPath = _path + std::string(TEMP_INFIX) + "XXXXXX";
  int fd = -1;
  if (const int error = _fs.CreateTemp(tempPath, fd); error != 0)
  {
    _error = Describe("creating a temporary file", error);
    return false;
  }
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
    return false;
  }
  return true;
}

int AtomicFile::RemoveStaleTemporaries(IFileSystem& _fs, const std::string& _path)
{
  const std::string folder = FolderOf(_path);
  const std::string prefix = std::filesystem::path(_path).filename().string() + std::string(TEMP_INFIX);
  int removed = 0;
  for (const std::string& name : _fs.List(folder))
  {
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
        _fs.Unlink(folder + "/" + name) == 0)
    {
      ++removed;
    }
  }
  return removed;
}
