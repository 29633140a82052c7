/*
 * Converts car model styles to names and back, comparing names exactly. The two directions treat
 * the unknown differently: a value outside the enumeration is named "normal", whereas an unknown
 * name gives no style at all.
 */
#include "race/eCarModelsStyle.h"

namespace Morvel
{
std::string_view CarModelsStyleName(eCarModelsStyle _style)
{
  switch (_style)
  {
    case eCarModelsStyle::normal:
      return "normal";
    case eCarModelsStyle::toon:
      return "toon";
    case eCarModelsStyle::toon_alt:
      return "toon_alt";
  }
  return "normal";
}

std::optional<eCarModelsStyle> ParseCarModelsStyle(std::string_view _name)
{
  for (auto style : {eCarModelsStyle::normal, eCarModelsStyle::toon, eCarModelsStyle::toon_alt})
  {
    if (CarModelsStyleName(style) == _name)
    {
      return style;
    }
  }
  return std::nullopt;
}
}  // namespace Morvel
