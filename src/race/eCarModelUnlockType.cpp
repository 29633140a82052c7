/*
 * Converts unlock types to names and back. Parsing compares against the names the first function
 * returns, so the spelling is kept in one place and must match exactly, case included.
 */
#include "race/eCarModelUnlockType.h"

namespace Morvel
{
std::string_view CarModelUnlockTypeName(eCarModelUnlockType _type)
{
  switch (_type)
  {
    case eCarModelUnlockType::None:
      return "None";
    case eCarModelUnlockType::Chest:
      return "Chest";
    case eCarModelUnlockType::Coins:
      return "Coins";
    case eCarModelUnlockType::VIP:
      return "VIP";
  }
  // Reached by a number cast from outside the enumeration, such as 7; this name does not parse
  // back.
  return "Unknown";
}

std::optional<eCarModelUnlockType> ParseCarModelUnlockType(std::string_view _name)
{
  // A new type must join this list as well as the switch, or its name will not parse.
  for (auto type :
       {eCarModelUnlockType::None, eCarModelUnlockType::Chest, eCarModelUnlockType::Coins, eCarModelUnlockType::VIP})
  {
    if (CarModelUnlockTypeName(type) == _name)
    {
      return type;
    }
  }
  return std::nullopt;
}
}  // namespace Morvel
