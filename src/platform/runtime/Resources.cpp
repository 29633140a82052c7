/*
 * Turns resource paths into files, text and JSON, and keeps the registered templates. LoadJson
 * goes through LoadText, which goes through Resolve, which calls Find once per extension; the
 * layer that fails reports the error, and those above it just return none. Both root folders are
 * worked out on first use and then kept, so a later change to the environment variables has no
 * effect.
 */
#include "platform/runtime/Resources.h"

#include <array>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "platform/runtime/Console.h"
#include "platform/runtime/SourceTree.h"

namespace Platform
{
namespace
{
std::filesystem::path& RootSlot()
{
  static std::filesystem::path root;
  return root;
}

// Where a folder of the game's files may stand relative to the running executable, in
// the order looked at: beside it or one up (a build tree: build/cannonhill with the
// checkout's assets), and in the installed tree's data folder (PREFIX/bin/cannonhill with
// PREFIX/share/cannonhill/...), so that an installed game finds its own files wherever
// its prefix is.
std::vector<std::filesystem::path> BesideExecutable(const std::string& _folder)
{
  std::error_code error;
  // This link to the running binary exists on Linux; where it can't be read the list is empty and
  // the callers fall back to the source tree's folder.
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error)
  {
    return {};
  }
  const std::filesystem::path bin = executable.parent_path();
  // For /usr/bin/cannonhill and "assets" this gives /usr/bin/assets, /usr/assets and
  // /usr/share/cannonhill/assets.
  return {bin / _folder, bin.parent_path() / _folder, bin.parent_path() / "share" / "cannonhill" / _folder};
}

std::filesystem::path DefaultRoot()
{
  // A variable set to nothing counts as unset; any other value is taken as it is, without a check
  // that the folder exists.
  if (const char* fromEnvironment = std::getenv("CANNONHILL_ASSETS"); fromEnvironment != nullptr && *fromEnvironment)
  {
    return fromEnvironment;
  }
  for (const std::filesystem::path& candidate : BesideExecutable("assets"))
  {
    std::error_code error;
    // Requiring the settings subfolder passes over an unrelated folder that happens to be called
    // assets.
    if (std::filesystem::is_directory(candidate / "settings", error))
    {
      return candidate;
    }
  }
  return Morvel::SourceTree::ASSETS_DIR;
}

std::filesystem::path& GeneratedRootSlot()
{
  static std::filesystem::path root;
  return root;
}

std::filesystem::path DefaultGeneratedRoot()
{
  if (const char* fromEnvironment = std::getenv("CANNONHILL_GENERATED_ASSETS");
      fromEnvironment != nullptr && *fromEnvironment)
  {
    return fromEnvironment;
  }
  for (const std::filesystem::path& candidate : BesideExecutable("generated-assets"))
  {
    std::error_code error;
    if (std::filesystem::is_directory(candidate, error))
    {
      return candidate;
    }
  }
  return Morvel::SourceTree::GENERATED_ASSETS_DIR;
}

// Templates by path; they live as long as the process, so instances may point at them.
std::map<std::string, std::unique_ptr<Prefab>, std::less<>>& Prefabs()
{
  // std::less<> allows lookups by string_view without building a std::string first.
  static std::map<std::string, std::unique_ptr<Prefab>, std::less<>> prefabs;
  return prefabs;
}

// The caller's string is optional, but the console gets the message either way.
void Report(std::string* _error, const std::string& _message)
{
  if (_error != nullptr)
  {
    *_error = _message;
  }
  Console::Error(_message);
}

// Refuses empty paths, absolute paths and any path with a ".." part. Whole parts are compared, so
// a name such as "a..b" passes.
bool IsSafeRelative(std::string_view _path)
{
  if (_path.empty() || _path.front() == '/')
  {
    return false;
  }
  const std::filesystem::path path(_path);
  for (const auto& part : path)
  {
    if (part == "..")
    {
      return false;
    }
  }
  return true;
}
}  // namespace

const std::filesystem::path& Resources::Root()
{
  if (RootSlot().empty())
  {
    RootSlot() = DefaultRoot();
  }
  return RootSlot();
}

// Setting an empty path makes the next Root() call search for the default again.
void Resources::SetRoot(std::filesystem::path _root) { RootSlot() = std::move(_root); }

const std::filesystem::path& Resources::GeneratedRoot()
{
  if (GeneratedRootSlot().empty())
  {
    GeneratedRootSlot() = DefaultGeneratedRoot();
  }
  return GeneratedRootSlot();
}

void Resources::SetGeneratedRoot(std::filesystem::path _root) { GeneratedRootSlot() = std::move(_root); }

std::optional<std::filesystem::path> Resources::Find(std::string_view _path)
{
  if (!IsSafeRelative(_path))
  {
    return std::nullopt;
  }
  for (const std::filesystem::path* root : {&Root(), &GeneratedRoot()})
  {
    std::filesystem::path candidate = *root / std::string(_path);
    // With an error code the test returns false on a file system error instead of throwing.
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error))
    {
      return candidate;
    }
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view _path, std::string* _error)
{
  // Find refuses such a path too, but silently; testing here gives the caller the real reason
  // instead of "not found".
  if (!IsSafeRelative(_path))
  {
    Report(_error, "Resource path '" + std::string(_path) + "' must be relative to the assets folder");
    return std::nullopt;
  }
  // The empty extension comes first, so an exact name wins. Each extension is tried in both roots
  // before the next one: a .json among the generated assets is chosen over a .txt in the assets
  // folder.
  static constexpr std::array<std::string_view, 3> EXTENSIONS{"", ".json", ".txt"};
  for (std::string_view extension : EXTENSIONS)
  {
    if (std::optional<std::filesystem::path> found = Find(std::string(_path) + std::string(extension)))
    {
      return found;
    }
  }
  Report(_error,
         "Resource '" + std::string(_path) + "' not found in " + Root().string() + " or " + GeneratedRoot().string());
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view _path, std::string* _error)
{
  const std::optional<std::filesystem::path> file = Resolve(_path, _error);
  if (!file)
  {
    return std::nullopt;
  }
  std::ifstream stream(*file, std::ios::binary);
  std::ostringstream contents;
  contents << stream.rdbuf();
  // A failed open sets the stream's fail bit and ends up here. An empty file marks only the string
  // stream as failed, so it loads as an empty string.
  if (!stream.good() && !stream.eof())
  {
    Report(_error, "Resource '" + std::string(_path) + "' could not be read from " + file->string());
    return std::nullopt;
  }
  return contents.str();
}

std::optional<nlohmann::ordered_json> Resources::LoadJson(std::string_view _path, std::string* _error)
{
  const std::optional<std::string> text = LoadText(_path, _error);
  if (!text)
  {
    return std::nullopt;
  }
  try
  {
    // ordered_json keeps object keys in the order they have in the file.
    return nlohmann::ordered_json::parse(*text);
  }
  catch (const nlohmann::json::exception& e)
  {
    Report(_error, "Resource '" + std::string(_path) + "' is not valid JSON: " + e.what());
    return std::nullopt;
  }
}

const Prefab& Resources::RegisterPrefab(std::string _path, Prefab::Builder _builder)
{
  auto prefab = std::make_unique<Prefab>(_path, std::move(_builder));
  // A new path gets an empty slot here, which is how the test below tells a first registration
  // from a replacement.
  auto& slot = Prefabs()[std::move(_path)];
  if (slot)
  {
    // Keep the old template alive: live instances still name it as their identity.
    static std::vector<std::unique_ptr<Prefab>> retired;
    retired.push_back(std::move(slot));
  }
  slot = std::move(prefab);
  // The reference stays valid when the path is registered again, because the replaced template is
  // moved to the retired list and not freed.
  return *slot;
}

const Prefab* Resources::LoadPrefab(std::string_view _path, std::string* _error)
{
  // Only the exact registered path matches; no extension is tried.
  const auto& prefabs = Prefabs();
  if (auto it = prefabs.find(_path); it != prefabs.end())
  {
    return it->second.get();
  }
  Report(_error, "Template '" + std::string(_path) + "' is not registered");
  return nullptr;
}

bool Resources::HasPrefab(std::string_view _path) { return Prefabs().find(_path) != Prefabs().end(); }
}  // namespace Platform
