#pragma once
// CarModelShape: the geometry of a car model as a list of coloured parts (boxes and
// wheel cylinders) in the model's own space: origin on the ground under the car's
// centre, +Z forward, +Y up, sized for a car sphere of radius 1. The car model builder
// turns the parts into meshes; keeping the shape as data lets it be checked without a
// renderer and keeps the 26 models to one rule per family.
//
// Families: the car (a saloon, coupe, hatch or van with a cabin on a body), the rally car
// (raised hatch, big spoiler, roof lights), the monster truck (a small body high on huge
// wheels) and the race car (low and long, open cockpit, front and rear wings). The
// variant picks the proportions and the trim within a family.

#include <array>
#include <string>
#include <vector>

#include "platform/runtime/MathTypes.h"
#include "race/cars/CarLook.h"

namespace Morvel
{
enum class eCarPartRole
{
  Body,  // the body mesh: tinted with the body colour, dented by cannon balls
  Trim,  // body-coloured or accent-coloured panels
  Glass,
  Light,
  Chassis,  // dark underside, bars, struts
};

struct CarPart
{
  std::string Name;
  eCarPartRole Role = eCarPartRole::Trim;
  Platform::Vector3 Centre{0.0F};
  Platform::Vector3 Size{1.0F};
  Platform::Vector4 Color{1.0F};
};

// Matches the wheel markers of prepared models: front left, front right, back left, back right.
struct CarWheelShape
{
  std::string Name;
  Platform::Vector3 Centre{0.0F};
  float Radius = 0.4F;
  float Width = 0.35F;
  bool IsSteeringWheel = false;
};

struct CarShape
{
  std::vector<CarPart> Parts;
  std::array<CarWheelShape, 4> Wheels;
  std::vector<Platform::Vector3> BoostEmitters;  // exhausts, where boost flames come out
  float Height = 0.0F;                           // top of the model, for the name label
};

class CarModelShape
{
 public:
  static CarShape Build(const CarLook& _look);
};
}  // namespace Morvel
