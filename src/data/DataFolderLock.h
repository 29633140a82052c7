#pragma once
// DataFolderLock: one writer per data folder. A game playing on a folder, and the save
// tool importing into it, hold an advisory lock (flock) on the folder itself for as long
// as they run; a second one is refused instead of overwriting the first one's saves with
// its own older copy. The lock dies with its process, so a killed game never leaves the
// folder locked. Readers (the save tool's show and check) take no lock.
//
// The lock is the same one flock(1) takes on the folder, so scripts can wait for it:
//   flock ~/.local/share/cannonhill cannonhill-save import save.json --force

#include <memory>
#include <string>

class DataFolderLock
{
 public:
  enum class eResult
  {
    Locked,
    Busy,      // another process holds the folder
    Unusable,  // the folder cannot be made or opened
  };

  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Makes the folder when it is missing and locks it without waiting. _lock holds the
  // lock on Locked; otherwise _error says why.
  static eResult Acquire(const std::string& _folder, std::unique_ptr<DataFolderLock>& _lock, std::string& _error);

  const std::string& Folder() const { return m_folder; }

 private:
  DataFolderLock(std::string _folder, int _fd) : m_folder(std::move(_folder)), m_fd(_fd) {}

  std::string m_folder;
  int m_fd = -1;
};
