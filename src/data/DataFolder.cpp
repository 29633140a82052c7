#include "data/DataFolder.h"

#include <cstdlib>

namespace
{
std::optional<std::string>& Override()
{
  static std::optional<std::string> folder;
  return folder;
}

std::string Environment(const char* _name)
{
  const char* value = std::getenv(_name);
  return value != nullptr ? std::string(value) : std::string();
}
}  // namespace

std::string DataFolder::Path() { return Override() ? *Override() : DefaultPath(); }

void DataFolder::SetOverride(std::optional<std::string> _folder)
{
  if (_folder && _folder->size() > 1 && _folder->back() == '/')
  {
    _folder->pop_back();
  }
  Override() = std::move(_folder);
}

std::string DataFolder::DefaultPath()
{
  const std::string xdg = Environment("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.front() == '/')
  {
    return xdg + "/cannonhill";
  }
  const std::string home = Environment("HOME");
  return (home.empty() ? std::string(".") : home) + "/.local/share/cannonhill";
}
