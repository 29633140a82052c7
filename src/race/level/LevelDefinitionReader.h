#pragma once
// LevelDefinitionReader: turns a level file into a LevelDefinition. A level is data a
// maintainer edits by hand, so every fault is reported with the member it is in
// ("levels/level01.json: Boxes[3].Size: ...") and the level is refused whole rather than
// half built.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "race/level/LevelDefinition.h"

namespace Morvel
{
class LevelDefinitionReader
{
 public:
  // The level at resource path "levels/<_name>". _error gets every fault, "; " between.
  static std::optional<LevelDefinition> Load(std::string_view _name, std::string* _error = nullptr);
  static std::optional<LevelDefinition> Parse(const nlohmann::ordered_json& _json, std::string* _error = nullptr);
};
}  // namespace Morvel
