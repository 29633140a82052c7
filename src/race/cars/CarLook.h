#pragma once
// CarLook: how a car model looks, from the Look block of its catalogue entry. The car
// model builder makes the model's body, cabin and wheels from it; the driving numbers of
// the same entry belong to the game settings.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/runtime/EnumNameTable.h"
#include "platform/runtime/MathTypes.h"

namespace Morvel
{
enum class eCarFamily
{
  Car = 0,
  Rally = 1,
  MonsterTruck = 2,
  RaceCar = 3
};

// The names are the catalogue's Family spellings.
constexpr auto NameTable(eCarFamily)
{
  using enum eCarFamily;
  return Platform::EnumNameTable<eCarFamily>::Of(
      {{Car, "car"}, {Rally, "rally"}, {MonsterTruck, "monstertruck"}, {RaceCar, "racecar"}});
}

struct CarLook
{
  eCarFamily Family = eCarFamily::Car;
  Platform::Vector4 BodyColor{0.8F, 0.2F, 0.2F, 1.0F};
  Platform::Vector4 AccentColor{1.0F, 1.0F, 1.0F, 1.0F};
  int Variant = 0;
};

class CarLookCatalogue
{
 public:
  // Model name ("car_01") to look, read by the car catalogue's reader: none, with every
  // fault in _error, when the catalogue has a fault. An entry without a Look gets the
  // default look.
  static std::map<std::string, CarLook> Parse(const nlohmann::ordered_json& _catalogue, std::string* _error = nullptr);
  // The catalogue at "cars/catalogue".
  static std::map<std::string, CarLook> Load(std::string* _error = nullptr);
};
}  // namespace Morvel
