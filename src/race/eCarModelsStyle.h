#pragma once
// The look of the car models; the value's name is a folder of the car model resource path.

#include <cstdint>
#include <string_view>

#include "platform/runtime/EnumNameTable.h"

namespace Morvel
{
enum class eCarModelsStyle : int32_t
{
  normal = 0,
  toon = 1,
  toon_alt = 2,
};

constexpr auto NameTable(eCarModelsStyle)
{
  using enum eCarModelsStyle;
  return Platform::EnumNameTable<eCarModelsStyle>::Of({{normal, "normal"}, {toon, "toon"}, {toon_alt, "toon_alt"}});
}
inline std::string_view CarModelsStyleName(eCarModelsStyle _style) { return Platform::EnumName(_style, "normal"); }
}  // namespace Morvel
