#pragma once
// eCarModels: every car model of the garage, also the resource name of its template.
// NONE, START and END are markers; the 26 real models are the values strictly between
// START and END, and code that walks the models relies on this order.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Morvel
{
enum class eCarModels : int32_t
{
  NONE = 0,
  START = 1,
  car_01 = 2,
  car_02 = 3,
  car_03 = 4,
  car_04 = 5,
  car_05 = 6,
  car_06 = 7,
  car_07 = 8,
  car_08 = 9,
  car_09 = 10,
  car_10 = 11,
  car_11 = 12,
  car_12 = 13,
  car_13 = 14,
  car_14 = 15,
  rally_1a = 16,
  rally_2a = 17,
  rally_3a = 18,
  rally_4a = 19,
  monstertruck_9a = 20,
  monstertruck_10a = 21,
  monstertruck_11a = 22,
  monstertruck_12a = 23,
  racecar_5a = 24,
  racecar_6a = 25,
  racecar_7a = 26,
  racecar_8a = 27,
  END = 28,
};

inline constexpr eCarModels FIRST_REAL_CAR_MODEL = eCarModels::car_01;
inline constexpr eCarModels LAST_REAL_CAR_MODEL = eCarModels::racecar_8a;

// The enumerator name ("car_05"); a number for values outside the enumeration.
std::string CarModelName(eCarModels _model);
std::optional<eCarModels> ParseCarModel(std::string_view _name);
bool IsRealCarModel(eCarModels _model);
}  // namespace Morvel
