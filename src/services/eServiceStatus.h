#pragma once
// eServiceStatus: a service's two facts as bits: it is initialised, and the player's
// consent allows it. Enabled is both.

#include <array>
#include <cstdint>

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

const char* ToString(eServiceStatus _value);
constexpr auto AllValues(eServiceStatus)
{
  return std::to_array(
      {eServiceStatus::None, eServiceStatus::Initialised, eServiceStatus::Allowed, eServiceStatus::Enabled});
}
}  // namespace Morvel
