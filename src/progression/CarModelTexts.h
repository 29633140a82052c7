#pragma once
// CarModelTexts: how the screens write a car model for the player: its name as a title
// ("Monster Truck 9A" for monstertruck_9a; the save file and the templates keep the
// resource name) and how the garage says the model is obtained.

#include <string>

#include "data/eCarModelUnlockType.h"
#include "data/eCarModels.h"

namespace Morvel
{
class CarModelTexts
{
 public:
  // The model's name as a title; a name of no known family stays as it is.
  static std::string DisplayName(eCarModels _model);
  // "Owned", "VIP car · owned", "400 coins", "Comes from the key chest", "For VIP drivers"
  // or "Not available"; _coinCost counts only for a model sold for coins.
  static std::string ObtainedText(bool _unlocked, eCarModelUnlockType _kind, int _coinCost);
};
}  // namespace Morvel
