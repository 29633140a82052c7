#pragma once
// SO_CarModelInfoUnlock: how one car model is unlocked, and its price when bought.

#include "data/eCarModelUnlockType.h"

namespace Morvel
{
struct SO_CarModelInfoUnlock
{
  eCarModelUnlockType CarModelUnlockType = eCarModelUnlockType::Chest;
  int CoinCost = 0;
};
}  // namespace Morvel
