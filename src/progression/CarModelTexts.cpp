/*
 * Builds the player-facing wording for a car model from the arguments and constant text alone,
 * keeping no state between calls.
 */
#include "progression/CarModelTexts.h"

#include <array>
#include <cctype>
#include <string_view>
#include <utility>

namespace Morvel
{
std::string CarModelTexts::DisplayName(eCarModels _model)
{
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> FAMILIES = {
      {{"monstertruck", "Monster Truck"}, {"racecar", "Racecar"}, {"rally", "Rally"}, {"car", "Car"}}};
  const std::string name = CarModelName(_model);
  const size_t underscore = name.find('_');
  if (underscore == std::string::npos)
  {
    return name;
  }
  // The whole part before the first underscore must equal a key: racecar_8a splits into racecar
  // and 8a and becomes Racecar 8A.
  const std::string_view family = std::string_view(name).substr(0, underscore);
  for (const auto& [key, shown] : FAMILIES)
  {
    if (family == key)
    {
      std::string number = name.substr(underscore + 1);
      for (char& c : number)
      {
        // toupper is undefined for negative values other than EOF, so the character passes through
        // unsigned char first; digits come out unchanged.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      }
      return std::string(shown) + " " + number;
    }
  }
  return name;
}

std::string CarModelTexts::ObtainedText(bool _unlocked, eCarModelUnlockType _kind, int _coinCost)
{
  // Ownership is settled first, so the cost and most unlock kinds matter only for a model not yet
  // owned.
  if (_unlocked)
  {
    return _kind == eCarModelUnlockType::VIP ? "VIP car \u00b7 owned" : "Owned";
  }
  switch (_kind)
  {
    case eCarModelUnlockType::Coins:
      return std::to_string(_coinCost) + " coins";
    case eCarModelUnlockType::Chest:
      return "Comes from the key chest";
    case eCarModelUnlockType::VIP:
      return "For VIP drivers";
    case eCarModelUnlockType::None:
    default:
      return "Not available";
  }
}
}  // namespace Morvel
