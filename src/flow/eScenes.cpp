/*
 * Translates scene identifiers to names and back through one table searched in order; matching is
 * exact, so "tos" does not find TOS.
 */
#include "flow/eScenes.h"

#include <array>
#include <utility>

namespace Morvel
{
namespace
{
constexpr std::array<std::pair<eScenes, std::string_view>, 11> NAMES = {{
    {eScenes::NONE, "NONE"},
    {eScenes::Bootstrap, "Bootstrap"},
    {eScenes::Inventory, "Inventory"},
    {eScenes::TOS, "TOS"},
    {eScenes::Store, "Store"},
    {eScenes::Level01, "Level01"},
    {eScenes::Level02, "Level02"},
    {eScenes::Level03, "Level03"},
    {eScenes::Level04, "Level04"},
    {eScenes::Level05, "Level05"},
    {eScenes::Level06, "Level06"},
}};
}  // namespace

std::string SceneName(eScenes _scene)
{
  for (const auto& [scene, name] : NAMES)
  {
    if (scene == _scene)
    {
      return std::string(name);
    }
  }
  // A value without a row, such as 4, becomes its decimal text, "4", which ParseScene would not
  // accept.
  return std::to_string(static_cast<int32_t>(_scene));
}

std::optional<eScenes> ParseScene(std::string_view _name)
{
  for (const auto& [scene, name] : NAMES)
  {
    if (name == _name)
    {
      // The text "NONE" gives eScenes::NONE, which is distinct from the empty result.
      return scene;
    }
  }
  return std::nullopt;
}
}  // namespace Morvel
