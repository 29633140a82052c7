/*
 * Works out the data folder: an override shared by the whole process wins, otherwise the
 * environment is read anew on each call.
 */
#include "data/DataFolder.h"

#include <cstdlib>

namespace
{
std::optional<std::string>& Override()
{
  static std::optional<std::string> folder;
  return folder;
}

void WriteDefaultPath(std::string& _out)
{
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // An unset, empty or relative value falls through to HOME.
  if (xdg != nullptr && xdg[0] == '/')
  {
    _out.assign(xdg);
    _out += "/cannonhill";
    return;
  }
  const char* home = std::getenv("HOME");
  // Without a HOME the path is relative to the working directory.
  _out.assign(home != nullptr && home[0] != '\0' ? home : ".");
  _out += "/.local/share/cannonhill";
}
}  // namespace

std::string DataFolder::Path() { return Override() ? *Override() : DefaultPath(); }

void DataFolder::PathInto(std::string& _out)
{
  if (Override())
  {
    _out.assign(*Override());
    return;
  }
  WriteDefaultPath(_out);
}

void DataFolder::SetOverride(std::optional<std::string> _folder)
{
  // "/data/" becomes "/data", but the root "/" keeps its only slash.
  if (_folder && _folder->size() > 1 && _folder->back() == '/')
  {
    _folder->pop_back();
  }
  Override() = std::move(_folder);
}

std::string DataFolder::DefaultPath()
{
  std::string path;
  WriteDefaultPath(path);
  return path;
}
