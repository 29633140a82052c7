#pragma once
// eCarModels: every car model of the garage, also the resource name of its template.
// NONE, START and END are markers; the 26 real models are the values strictly between
// START and END, and code that walks the models relies on this order.

#include <cstdint>
#include <string>

#include "platform/runtime/EnumNameTable.h"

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

// The names are the models' resource names and the save file's spelling.
constexpr auto NameTable(eCarModels)
{
  using enum eCarModels;
  return Platform::EnumNameTable<eCarModels>::Of({
      {NONE, "NONE"},
      {START, "START"},
      {car_01, "car_01"},
      {car_02, "car_02"},
      {car_03, "car_03"},
      {car_04, "car_04"},
      {car_05, "car_05"},
      {car_06, "car_06"},
      {car_07, "car_07"},
      {car_08, "car_08"},
      {car_09, "car_09"},
      {car_10, "car_10"},
      {car_11, "car_11"},
      {car_12, "car_12"},
      {car_13, "car_13"},
      {car_14, "car_14"},
      {rally_1a, "rally_1a"},
      {rally_2a, "rally_2a"},
      {rally_3a, "rally_3a"},
      {rally_4a, "rally_4a"},
      {monstertruck_9a, "monstertruck_9a"},
      {monstertruck_10a, "monstertruck_10a"},
      {monstertruck_11a, "monstertruck_11a"},
      {monstertruck_12a, "monstertruck_12a"},
      {racecar_5a, "racecar_5a"},
      {racecar_6a, "racecar_6a"},
      {racecar_7a, "racecar_7a"},
      {racecar_8a, "racecar_8a"},
      {END, "END"},
  });
}

// The enumerator name ("car_05"); a number for values outside the enumeration.
inline std::string CarModelName(eCarModels _model) { return Platform::EnumNameOrNumber(_model); }
constexpr bool IsRealCarModel(eCarModels _model)
{
  return _model >= FIRST_REAL_CAR_MODEL && _model <= LAST_REAL_CAR_MODEL;
}
}  // namespace Morvel
