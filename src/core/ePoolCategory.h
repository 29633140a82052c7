#pragma once
// The groups of pools that gameplay asks for; each holds one or more pools
// (sub-categories) in configuration order.

#include <array>
#include <cstdint>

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

const char* ToString(ePoolCategory _value);
constexpr auto AllValues(ePoolCategory)
{
  return std::to_array({ePoolCategory::Default, ePoolCategory::Coin, ePoolCategory::Splat,
                        ePoolCategory::CannonBallTrajectory, ePoolCategory::CannonBall});
}
}  // namespace Morvel
