/*
 * Takes the folder lock by opening the directory and calling flock on the descriptor, which the
 * returned object then owns until its destructor closes it.
 */
#include "data/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

DataFolderLock::~DataFolderLock()
{
  if (m_fd >= 0)
  {
    ::close(m_fd);  // releases the lock
  }
}

DataFolderLock::eResult DataFolderLock::Acquire(const std::string& _folder, std::unique_ptr<DataFolderLock>& _lock,
                                                std::string& _error)
{
  // Drops a lock the caller already holds; otherwise a second open of the same folder would find
  // it busy even within one process.
  _lock.reset();
  std::error_code made;
  std::filesystem::create_directories(_folder, made);
  if (made)
  {
    _error = "the data folder '" + _folder + "' cannot be made: " + made.message();
    return eResult::Unusable;
  }
  // O_CLOEXEC keeps a program started by exec from inheriting the descriptor and with it the lock.
  const int fd = ::open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
  {
    _error = "the data folder '" + _folder + "' cannot be opened: " + std::strerror(errno);
    return eResult::Unusable;
  }
  int result = 0;
  do
  {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0)
  {
    // Copied first because close may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK)
    {
      _error = "the data folder '" + _folder + "' is in use by another Cannonhill (a game or the save tool)";
      return eResult::Busy;
    }
    _error = "the data folder '" + _folder + "' cannot be locked: " + std::strerror(error);
    return eResult::Unusable;
  }
  _lock.reset(new DataFolderLock(_folder, fd));
  return eResult::Locked;
}
