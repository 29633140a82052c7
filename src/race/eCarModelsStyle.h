#pragma once
// The look of the car models; the value's name is a folder of the car model resource path.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Morvel
{
enum class eCarModelsStyle : int32_t
{
  normal = 0,
  toon = 1,
  toon_alt = 2,
};

std::string_view CarModelsStyleName(eCarModelsStyle _style);
std::optional<eCarModelsStyle> ParseCarModelsStyle(std::string_view _name);
}  // namespace Morvel
