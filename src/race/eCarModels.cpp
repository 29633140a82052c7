/*
 * Converts car models to names and back through one table, in which a model's number is its
 * position. Names must match exactly, and the range check for real models relies on the same
 * numbering.
 */
#include "race/eCarModels.h"

#include <array>
#include <string>

namespace Morvel
{
namespace
{
// The order must follow the enumeration: car_05 has the value 6 and stands at index 6. A model
// added in one place only would shift or lose names.
constexpr std::array<std::string_view, 29> NAMES = {
    "NONE",
    "START",
    "car_01",
    "car_02",
    "car_03",
    "car_04",
    "car_05",
    "car_06",
    "car_07",
    "car_08",
    "car_09",
    "car_10",
    "car_11",
    "car_12",
    "car_13",
    "car_14",
    "rally_1a",
    "rally_2a",
    "rally_3a",
    "rally_4a",
    "monstertruck_9a",
    "monstertruck_10a",
    "monstertruck_11a",
    "monstertruck_12a",
    "racecar_5a",
    "racecar_6a",
    "racecar_7a",
    "racecar_8a",
    "END",
};
}  // namespace

std::string CarModelName(eCarModels _model)
{
  const auto index = static_cast<int32_t>(_model);
  if (index >= 0 && index < static_cast<int32_t>(NAMES.size()))
  {
    return std::string(NAMES[static_cast<size_t>(index)]);
  }
  // A value of 40 gives "40", which ParseCarModel does not turn back into a model.
  return std::to_string(index);
}

std::optional<eCarModels> ParseCarModel(std::string_view _name)
{
  for (size_t i = 0; i < NAMES.size(); ++i)
  {
    // The markers match too, so "START" yields a value; IsRealCarModel tells it from a car.
    if (NAMES[i] == _name)
    {
      return static_cast<eCarModels>(i);
    }
  }
  return std::nullopt;
}

bool IsRealCarModel(eCarModels _model) { return _model >= FIRST_REAL_CAR_MODEL && _model <= LAST_REAL_CAR_MODEL; }
}  // namespace Morvel
