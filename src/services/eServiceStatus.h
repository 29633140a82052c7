#pragma once
// eServiceStatus: a service's two facts as bits: it is initialised, and the player's
// consent allows it. Enabled is both.

#include <cstdint>

#include "platform/runtime/EnumNameTable.h"

namespace Morvel
{
enum class eServiceStatus : int32_t
{
  None = 0,
  Initialised = 1,
  Allowed = 2,
  Enabled = 3,
};

constexpr eServiceStatus operator|(eServiceStatus _a, eServiceStatus _b)
{
  return static_cast<eServiceStatus>(static_cast<int32_t>(_a) | static_cast<int32_t>(_b));
}
constexpr bool HasFlag(eServiceStatus _status, eServiceStatus _flag)
{
  return (static_cast<int32_t>(_status) & static_cast<int32_t>(_flag)) == static_cast<int32_t>(_flag);
}

constexpr auto NameTable(eServiceStatus)
{
  using enum eServiceStatus;
  return Platform::EnumNameTable<eServiceStatus>::Of(
      {{None, "None"}, {Initialised, "Initialised"}, {Allowed, "Allowed"}, {Enabled, "Enabled"}});
}
inline const char* ToString(eServiceStatus _value) { return Platform::EnumName(_value, "Unknown"); }
}  // namespace Morvel
