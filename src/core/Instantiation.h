#pragma once
// Whether a singleton manager survives scene changes.

#include <cstdint>

#include "platform/runtime/EnumNameTable.h"

namespace Morvel
{
enum class Instantiation : int32_t
{
  DoNotInstantiate = 0,  // must not exist on its own: removes itself when it starts
  Volatile = 1,          // lives and dies with its scene
  Persistent = 2         // its object survives scene changes
};

constexpr auto NameTable(Instantiation)
{
  using enum Instantiation;
  return Platform::EnumNameTable<Instantiation>::Of(
      {{DoNotInstantiate, "DoNotInstantiate"}, {Volatile, "Volatile"}, {Persistent, "Persistent"}});
}
inline const char* ToString(Instantiation _value) { return Platform::EnumName(_value, "Unknown"); }
}  // namespace Morvel
