#pragma once
// Resources: data and templates loaded by resource path, the slash-separated style the
// game uses ("cars/ai/nm", "settings/game_settings"). Files live under the assets folder;
// a path may name the file with or without its extension (.json, .txt tried in order).
// Paths are relative to that folder and may not climb out of it. Files the build makes
// (the sounds) live in a second folder, the generated assets, searched after the first.
// Templates (prefabs)
// are registered by the game at start-up under the same kind of path.
//
// A missing resource is a data fault: the error names the path and the caller gets none.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/runtime/Prefab.h"

namespace Platform
{
class Resources
{
 public:
  // The assets folder: $CANNONHILL_ASSETS, else "assets" beside the executable, one
  // folder up, or in ../share/cannonhill (an installed game), else the source tree's.
  static const std::filesystem::path& Root();
  static void SetRoot(std::filesystem::path _root);
  // The generated assets: $CANNONHILL_GENERATED_ASSETS, else "generated-assets" found
  // the same way, else the build tree's.
  static const std::filesystem::path& GeneratedRoot();
  static void SetGeneratedRoot(std::filesystem::path _root);

  // The file a resource path names exactly (no extension added), if it exists; quiet.
  static std::optional<std::filesystem::path> Find(std::string_view _path);

  // The file a resource path names, if it exists.
  static std::optional<std::filesystem::path> Resolve(std::string_view _path, std::string* _error = nullptr);
  static std::optional<std::string> LoadText(std::string_view _path, std::string* _error = nullptr);
  static std::optional<nlohmann::ordered_json> LoadJson(std::string_view _path, std::string* _error = nullptr);

  // Registering a path again replaces its template (instances already made keep theirs).
  static const Prefab& RegisterPrefab(std::string _path, Prefab::Builder _builder);
  static const Prefab* LoadPrefab(std::string_view _path, std::string* _error = nullptr);
  static bool HasPrefab(std::string_view _path);
};
}  // namespace Platform
