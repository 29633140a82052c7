#pragma once
// eScenes: the scene identifiers of the whole game. Value 4 is not used.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Morvel
{
enum class eScenes : int32_t
{
  NONE = 0,
  Bootstrap = 1,
  Inventory = 2,
  TOS = 3,
  Store = 5,
  Level01 = 6,
  Level02 = 7,
  Level03 = 8,
  Level04 = 9,
  Level05 = 10,
  Level06 = 11,
};

// The identifier's name ("TOS"); a number for values outside the enumeration.
std::string SceneName(eScenes _scene);
std::optional<eScenes> ParseScene(std::string_view _name);
}  // namespace Morvel
