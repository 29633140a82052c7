#pragma once
// Whether a singleton manager survives scene changes.

#include <array>
#include <cstdint>

namespace Morvel
{
enum class Instantiation : int32_t
{
  DoNotInstantiate = 0,  // must not exist on its own: removes itself when it starts
  Volatile = 1,          // lives and dies with its scene
  Persistent = 2         // its object survives scene changes
};

const char* ToString(Instantiation _value);
constexpr auto AllValues(Instantiation)
{
  return std::to_array({Instantiation::DoNotInstantiate, Instantiation::Volatile, Instantiation::Persistent});
}
}  // namespace Morvel
