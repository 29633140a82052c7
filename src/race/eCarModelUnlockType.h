#pragma once
// How a car model is unlocked: from the key chest, bought with coins, or given to VIP drivers.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Morvel
{
enum class eCarModelUnlockType : int32_t
{
  None = 0,
  Chest = 1,
  Coins = 2,
  VIP = 3,
};

std::string_view CarModelUnlockTypeName(eCarModelUnlockType _type);
std::optional<eCarModelUnlockType> ParseCarModelUnlockType(std::string_view _name);
}  // namespace Morvel
