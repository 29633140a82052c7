#pragma once
// The groups of pools that gameplay asks for; each holds one or more pools
// (sub-categories) in configuration order.

#include <cstdint>

#include "platform/runtime/EnumNameTable.h"

namespace Morvel
{
enum class ePoolCategory : int32_t
{
  Default = 0,
  Coin = 1,
  Splat = 2,
  CannonBallTrajectory = 3,
  CannonBall = 4
};

constexpr auto NameTable(ePoolCategory)
{
  using enum ePoolCategory;
  return Platform::EnumNameTable<ePoolCategory>::Of({{Default, "Default"},
                                                     {Coin, "Coin"},
                                                     {Splat, "Splat"},
                                                     {CannonBallTrajectory, "CannonBallTrajectory"},
                                                     {CannonBall, "CannonBall"}});
}
inline const char* ToString(ePoolCategory _value) { return Platform::EnumName(_value, "Unknown"); }
}  // namespace Morvel
