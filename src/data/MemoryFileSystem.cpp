/*
 * Imitates the file operations of a save with a map from whole path to contents and a table of
 * open descriptors. A save takes a temporary file from CreateTemp, appends through Write, then
 * closes and renames it over the real path. Descriptors lead to a path, not to the contents, so
 * each write looks the file up again. Failures come back as errno values, with 0 for success.
 */
#include "data/MemoryFileSystem.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <string_view>

namespace Morvel
{
int MemoryFileSystem::CreateTemp(std::string& _pathTemplate, int& _fd)
{
  constexpr std::string_view SUFFIX = "XXXXXX";
  if (!_pathTemplate.ends_with(SUFFIX))
  {
    return EINVAL;
  }
  // Six digits, zero-padded; the first six of a longer number.
  std::array<char, 16> digits{};
  // The counter moves on with each call and Clear leaves it alone, so names do not start again at
  // zero. A count of 42 has length 2 and padding 4, giving 000042.
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), m_nextTemp++).ptr;
  const auto length = static_cast<size_t>(end - digits.data());
  char* out = _pathTemplate.data() + _pathTemplate.size() - SUFFIX.size();
  const size_t padding = SUFFIX.size() - std::min(SUFFIX.size(), length);
  std::fill_n(out, padding, '0');
  std::copy_n(digits.data(), SUFFIX.size() - padding, out + padding);
  _fd = m_nextDescriptor++;
  // Free slots carry descriptor -1, so this search finds one to reuse before the table grows.
  OpenFile* slot = FindOpen(-1);
  if (slot == nullptr)
  {
    slot = &m_open.emplace_back();
  }
  slot->descriptor = _fd;
  slot->path = _pathTemplate;
  // Creates the file at once, and empties one that already stands at this path.
  Touch(_pathTemplate).clear();
  return 0;
}

MemoryFileSystem::OpenFile* MemoryFileSystem::FindOpen(int _fd)
{
  const auto found =
      std::find_if(m_open.begin(), m_open.end(), [&](const OpenFile& _open) { return _open.descriptor == _fd; });
  return found == m_open.end() ? nullptr : &*found;
}

std::string& MemoryFileSystem::Touch(const std::string& _path)
{
  if (const auto found = m_files.find(_path); found != m_files.end())
  {
    return found->second;
  }
  if (m_spares.empty())
  {
    return m_files[_path];
  }
  // A spare map node brings its key and contents strings along, so their storage is used again.
  // Both must be overwritten before the insert, because they still hold the old file's path and
  // text.
  Files::node_type file = std::move(m_spares.back());
  m_spares.pop_back();
  file.key() = _path;
  file.mapped().clear();
  return m_files.insert(std::move(file)).position->second;
}

void MemoryFileSystem::Keep(Files::node_type _file)
{
  if (m_spares.size() < KEPT_FILES)
  {
    // Reserving the full count up front keeps later pushes from reallocating. When the spares are
    // full, the node is freed as the parameter goes out of scope.
    m_spares.reserve(KEPT_FILES);
    m_spares.push_back(std::move(_file));
  }
}

int MemoryFileSystem::Write(int _fd, const char* _data, size_t _size, size_t& _written)
{
  // The sign test matters here and in Sync and Close: -1 marks free slots, so FindOpen(-1) would
  // return a closed file.
  const OpenFile* open = _fd >= 0 ? FindOpen(_fd) : nullptr;
  if (open == nullptr)
  {
    return EBADF;
  }
  std::string& file = Touch(open->path);
  // Room for twice the size, as the save's own buffers keep: the next, slightly longer
  // save goes into the storage this one leaves.
  if (file.capacity() < 2 * (file.size() + _size))
  {
    // Writing 300 bytes to an empty file asks for 600; another 300-byte file in that storage then
    // skips this step.
    file.reserve(2 * (file.size() + _size));
  }
  file.append(_data, _size);
  _written = _size;
  return 0;
}

int MemoryFileSystem::Sync(int _fd) { return _fd >= 0 && FindOpen(_fd) != nullptr ? 0 : EBADF; }

int MemoryFileSystem::Close(int _fd)
{
  OpenFile* open = _fd >= 0 ? FindOpen(_fd) : nullptr;
  if (open == nullptr)
  {
    return EBADF;
  }
  open->descriptor = -1;
  return 0;
}

int MemoryFileSystem::Rename(const std::string& _from, const std::string& _to)
{
  const auto found = m_files.find(_from);
  if (found == m_files.end())
  {
    return ENOENT;
  }
  // The source is taken out before the target is looked up, so renaming a file to its own name
  // finds no target and puts it back unharmed.
  Files::node_type moved = m_files.extract(found);
  if (const auto replaced = m_files.find(_to); replaced != m_files.end())
  {
    Keep(m_files.extract(replaced));
  }
  moved.key() = _to;
  m_files.insert(std::move(moved));
  return 0;
}

int MemoryFileSystem::SyncDirectory(const std::string& /*_directory*/) { return 0; }

int MemoryFileSystem::Unlink(const std::string& _path)
{
  const auto found = m_files.find(_path);
  if (found == m_files.end())
  {
    return ENOENT;
  }
  Keep(m_files.extract(found));
  return 0;
}

// Files are keyed by whole path, so no folder has to exist before a file is made in it.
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
  // The closing slash keeps a folder "save" from matching "save2/a". Only direct children are
  // listed: "save/a" gives "a", while "save/sub/b" is passed over.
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
  while (!m_files.empty())
  {
    // Only the first few nodes find room among the spares; the rest are freed.
    Keep(m_files.extract(m_files.begin()));
  }
  for (OpenFile& open : m_open)
  {
    open.descriptor = -1;
  }
}
}  // namespace Morvel
