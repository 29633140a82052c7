#pragma once
// eScenes: the scene identifiers of the whole game. Value 4 is not used.

#include <cstdint>
#include <string>

#include "platform/runtime/EnumNameTable.h"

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

// The names are the scenes' registered names.
constexpr auto NameTable(eScenes)
{
  using enum eScenes;
  return Platform::EnumNameTable<eScenes>::Of({{NONE, "NONE"},
                                               {Bootstrap, "Bootstrap"},
                                               {Inventory, "Inventory"},
                                               {TOS, "TOS"},
                                               {Store, "Store"},
                                               {Level01, "Level01"},
                                               {Level02, "Level02"},
                                               {Level03, "Level03"},
                                               {Level04, "Level04"},
                                               {Level05, "Level05"},
                                               {Level06, "Level06"}});
}

// The identifier's name ("TOS"); a number for values outside the enumeration.
inline std::string SceneName(eScenes _scene) { return Platform::EnumNameOrNumber(_scene); }
}  // namespace Morvel
