#include "data/MemoryFileSystem.h"

#include <cerrno>

namespace Morvel
{
int MemoryFileSystem::CreateTemp(std::string& _pathTemplate, int& _fd)
{
  const std::string suffix = "XXXXXX";
  if (_pathTemplate.size() < suffix.size() || _pathTemplate.compare(_pathTemplate.size() - 6, 6, suffix) != 0)
  {
    return EINVAL;
  }
  std::string number = std::to_string(m_nextTemp++);
  number = std::string(6 - std::min<size_t>(6, number.size()), '0') + number;
  _pathTemplate.replace(_pathTemplate.size() - 6, 6, number.substr(0, 6));
  _fd = m_nextDescriptor++;
  m_open[_fd] = _pathTemplate;
  m_files[_pathTemplate].clear();
  return 0;
}

int MemoryFileSystem::Write(int _fd, const char* _data, size_t _size, size_t& _written)
{
  const auto open = m_open.find(_fd);
  if (open == m_open.end())
  {
    return EBADF;
  }
  m_files[open->second].append(_data, _size);
  _written = _size;
  return 0;
}

int MemoryFileSystem::Sync(int _fd) { return m_open.contains(_fd) ? 0 : EBADF; }

int MemoryFileSystem::Close(int _fd) { return m_open.erase(_fd) == 1 ? 0 : EBADF; }

int MemoryFileSystem::Rename(const std::string& _from, const std::string& _to)
{
  const auto found = m_files.find(_from);
  if (found == m_files.end())
  {
    return ENOENT;
  }
  std::string contents = std::move(found->second);
  m_files.erase(found);
  m_files[_to] = std::move(contents);
  return 0;
}

int MemoryFileSystem::SyncDirectory(const std::string& /*_directory*/) { return 0; }

int MemoryFileSystem::Unlink(const std::string& _path) { return m_files.erase(_path) == 1 ? 0 : ENOENT; }

int MemoryFileSystem::MakeDirectories(const std::string& /*_directory*/) { return 0; }

int MemoryFileSystem::ReadFile(const std::string& _path, std::string& _contents)
{
  const auto found = m_files.find(_path);
  if (found == m_files.end())
  {
    return ENOENT;
  }
  _contents = found->second;
  return 0;
}

bool MemoryFileSystem::Exists(const std::string& _path) { return m_files.contains(_path); }

int MemoryFileSystem::ModificationTime(const std::string& _path, std::chrono::system_clock::time_point& _time)
{
  if (!m_files.contains(_path))
  {
    return ENOENT;
  }
  _time = std::chrono::system_clock::now();
  return 0;
}

std::vector<std::string> MemoryFileSystem::List(const std::string& _directory)
{
  std::vector<std::string> names;
  const std::string prefix = _directory.empty() || _directory.back() == '/' ? _directory : _directory + "/";
  for (const auto& [path, contents] : m_files)
  {
    if (path.rfind(prefix, 0) == 0 && path.find('/', prefix.size()) == std::string::npos)
    {
      names.push_back(path.substr(prefix.size()));
    }
  }
  return names;
}

void MemoryFileSystem::Clear()
{
  m_files.clear();
  m_open.clear();
}
}  // namespace Morvel
