#pragma once
// How a car model is unlocked: from the key chest, bought with coins, or given to VIP drivers.

#include <cstdint>

#include "platform/runtime/EnumNameTable.h"

namespace Morvel
{
enum class eCarModelUnlockType : int32_t
{
  None = 0,
  Chest = 1,
  Coins = 2,
  VIP = 3,
};

constexpr auto NameTable(eCarModelUnlockType)
{
  using enum eCarModelUnlockType;
  return Platform::EnumNameTable<eCarModelUnlockType>::Of(
      {{None, "None"}, {Chest, "Chest"}, {Coins, "Coins"}, {VIP, "VIP"}});
}
}  // namespace Morvel
