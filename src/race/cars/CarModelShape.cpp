/*
 * Builds a car's boxes, wheels and exhaust points from its look. Build picks one function by
 * family, which adds parts through a ShapeBuilder at fixed coordinates, and the finished shape is
 * then moved out. A part reaches half its size to either side of its centre, so neighbouring
 * numbers depend on each other: moving a body means moving the panels, glass and lights set
 * against its faces. The shape's height grows as parts and wheels are added.
 */
#include "race/cars/CarModelShape.h"

#include <algorithm>

namespace Morvel
{
namespace
{
using Platform::Vector3;
using Platform::Vector4;

const Vector4 GLASS{0.12F, 0.16F, 0.22F, 1.0F};
const Vector4 CHASSIS{0.1F, 0.1F, 0.11F, 1.0F};
const Vector4 HEADLIGHT{1.0F, 0.96F, 0.78F, 1.0F};
const Vector4 TAILLIGHT{0.9F, 0.1F, 0.1F, 1.0F};

// Gathers the shape piece by piece and settles each piece's role and colour. It keeps a reference
// to the look, so the look must outlive it, as the caller's does during Build.
class ShapeBuilder
{
 public:
  explicit ShapeBuilder(const CarLook& _look) : m_look(_look) {}

  void Part(std::string _name, eCarPartRole _role, Vector3 _centre, Vector3 _size, Vector4 _color)
  {
    m_shape.Parts.push_back(CarPart{std::move(_name), _role, _centre, _size, _color});
    // The top of a part is its centre plus half its height; a saloon cabin centred at 1.26 and
    // 0.52 high raises the total to 1.52.
    m_shape.Height = std::max(m_shape.Height, _centre.y + _size.y * 0.5F);
  }
  void Body(Vector3 _centre, Vector3 _size) { Part("Body", eCarPartRole::Body, _centre, _size, m_look.BodyColor); }
  void Panel(std::string _name, Vector3 _centre, Vector3 _size, bool _accent)
  {
    // Panels have the Trim role even in the body colour. The Body role is left to the one box each
    // family adds with Body(), the part that gets dented.
    Part(std::move(_name), eCarPartRole::Trim, _centre, _size, _accent ? m_look.AccentColor : m_look.BodyColor);
  }
  void Glass(std::string _name, Vector3 _centre, Vector3 _size)
  {
    Part(std::move(_name), eCarPartRole::Glass, _centre, _size, GLASS);
  }
  void Chassis(std::string _name, Vector3 _centre, Vector3 _size)
  {
    Part(std::move(_name), eCarPartRole::Chassis, _centre, _size, CHASSIS);
  }
  // Head and tail lights on a body face at _frontZ / _backZ.
  void Lights(float _halfWidth, float _y, float _frontZ, float _backZ)
  {
    // Left is negative x, for the lights as for the wheels.
    for (const float side : {-1.0F, 1.0F})
    {
      const char* which = side < 0.0F ? "Left" : "Right";
      Part(std::string("Headlight") + which, eCarPartRole::Light, {side * _halfWidth, _y, _frontZ},
           {0.34F, 0.16F, 0.06F}, HEADLIGHT);
      Part(std::string("Taillight") + which, eCarPartRole::Light, {side * _halfWidth, _y, _backZ}, {0.3F, 0.14F, 0.06F},
           TAILLIGHT);
    }
  }
  // Four wheels at ±_track on x and at _front / _back on z.
  void Wheels(float _track, float _front, float _back, float _radius, float _width)
  {
    const char* names[4] = {"WheelFrontLeft", "WheelFrontRight", "WheelBackLeft", "WheelBackRight"};
    for (int i = 0; i < 4; ++i)
    {
      // The order of the names fixes the layout: even indices are left, the first two are front
      // and steer. The centre lies one radius up, so the tyre just touches the ground at y 0.
      const float x = (i % 2 == 0) ? -_track : _track;
      const float z = i < 2 ? _front : _back;
      m_shape.Wheels[static_cast<size_t>(i)] = CarWheelShape{names[i], {x, _radius, z}, _radius, _width, i < 2};
    }
    m_shape.Height = std::max(m_shape.Height, _radius * 2.0F);
  }
  void Exhaust(Vector3 _at) { m_shape.BoostEmitters.push_back(_at); }
  int Variant() const { return m_look.Variant; }
  // Moves the shape out and leaves the builder spent, so this is the last call on it.
  CarShape Take() { return std::move(m_shape); }

 private:
  const CarLook& m_look;
  CarShape m_shape;
};

void BuildCar(ShapeBuilder& _b)
{
  // Variant: cabin style (saloon, coupe, hatch, van), then spoiler, then a bonnet stripe.
  const int style = _b.Variant() % 4;
  // The choices are read from Variant like digits: the remainder by 4 is the style, the next step
  // the spoiler, the one after it the stripe. Variant 6 gives style 2 with a spoiler (6 / 4 = 1)
  // and no stripe (6 / 8 = 0). Style 1 has the stripe whatever the rest says.
  const bool spoiler = (_b.Variant() / 4) % 2 == 1;
  const bool stripe = (_b.Variant() / 8) % 2 == 1 || style == 1;
  // The van is 4.0 long and the others 3.8. Bumpers, lights, wheels and exhaust are placed from
  // halfLength, so they follow the length by themselves.
  const float length = 3.8F + (style == 3 ? 0.2F : 0.0F);
  const float halfLength = length * 0.5F;
  _b.Chassis("Underbody", {0, 0.38F, 0}, {1.7F, 0.16F, length - 0.3F});
  _b.Body({0, 0.72F, 0}, {1.8F, 0.56F, length});
  struct Cabin
  {
    float z, length, height;
  };
  const Cabin cabins[4] = {{-0.15F, 1.9F, 0.52F}, {-0.3F, 1.5F, 0.44F}, {-0.55F, 2.0F, 0.56F}, {-0.35F, 2.9F, 0.78F}};
  const Cabin& cabin = cabins[style];
  // The body's top is at 0.72 + 0.28 = 1.0, so half the cabin's height above that rests any cabin
  // on it.
  const float cabinY = 1.0F + cabin.height * 0.5F;
  _b.Panel("Cabin", {0, cabinY, cabin.z}, {1.58F, cabin.height, cabin.length}, false);
  // The pane's centre lies 0.01 outside the cabin's end and the pane is 0.04 thick, so it stands
  // out by 0.03 with its back sunk in. Faces in the same plane would flicker.
  _b.Glass("Windscreen", {0, cabinY, cabin.z + cabin.length * 0.5F + 0.01F}, {1.4F, cabin.height * 0.75F, 0.04F});
  _b.Glass("RearWindow", {0, cabinY, cabin.z - cabin.length * 0.5F - 0.01F}, {1.4F, cabin.height * 0.7F, 0.04F});
  for (const float side : {-1.0F, 1.0F})
  {
    _b.Glass(side < 0 ? "WindowLeft" : "WindowRight", {side * 0.8F, cabinY, cabin.z},
             {0.04F, cabin.height * 0.65F, cabin.length * 0.8F});
  }
  if (stripe)
  {
    // Runs from 0.995 to 1.015, sunk slightly into the bonnet at 1.0 so that no gap shows.
    _b.Panel("Stripe", {0, 1.005F, halfLength - 0.7F}, {0.42F, 0.02F, 1.3F}, true);
  }
  if (spoiler)
  {
    _b.Panel("Spoiler", {0, 1.22F, -halfLength + 0.2F}, {1.7F, 0.08F, 0.36F}, true);
    // Reaches from 0.97 to 1.19 and so overlaps both the body's top at 1.0 and the spoiler's
    // underside at 1.18.
    _b.Chassis("SpoilerStrut", {0, 1.08F, -halfLength + 0.2F}, {0.12F, 0.22F, 0.12F});
  }
  _b.Panel("BumperFront", {0, 0.5F, halfLength + 0.05F}, {1.84F, 0.18F, 0.12F}, true);
  _b.Panel("BumperBack", {0, 0.5F, -halfLength - 0.05F}, {1.84F, 0.18F, 0.12F}, true);
  _b.Lights(0.6F, 0.82F, halfLength + 0.02F, -halfLength - 0.02F);
  _b.Wheels(0.86F, halfLength - 0.7F, -halfLength + 0.7F, 0.42F, 0.34F);
  _b.Exhaust({0.5F, 0.45F, -halfLength - 0.1F});
}

void BuildRally(ShapeBuilder& _b)
{
  // Only odd or even matters here: even variants carry the light bar, odd ones a roof scoop.
  const bool roofLights = _b.Variant() % 2 == 0;
  _b.Chassis("Underbody", {0, 0.5F, 0}, {1.7F, 0.2F, 3.2F});
  _b.Body({0, 0.88F, 0.05F}, {1.86F, 0.62F, 3.5F});
  _b.Panel("Cabin", {0, 1.45F, -0.35F}, {1.62F, 0.56F, 2.0F}, false);
  _b.Glass("Windscreen", {0, 1.45F, 0.66F}, {1.45F, 0.42F, 0.04F});
  _b.Glass("RearWindow", {0, 1.45F, -1.36F}, {1.4F, 0.38F, 0.04F});
  for (const float side : {-1.0F, 1.0F})
  {
    _b.Glass(side < 0 ? "WindowLeft" : "WindowRight", {side * 0.82F, 1.45F, -0.35F}, {0.04F, 0.36F, 1.6F});
    // The body's side is at 0.93 and the plate covers 0.925 to 0.955, so it shows just outside the
    // paint.
    _b.Panel(side < 0 ? "NumberLeft" : "NumberRight", {side * 0.94F, 0.9F, 0.1F}, {0.03F, 0.42F, 0.7F}, true);
    _b.Chassis(side < 0 ? "MudFlapLeft" : "MudFlapRight", {side * 0.8F, 0.45F, -1.55F}, {0.3F, 0.36F, 0.04F});
  }
  _b.Panel("BonnetStripe", {0, 1.195F, 1.15F}, {0.5F, 0.02F, 1.1F}, true);
  _b.Panel("Spoiler", {0, 1.86F, -1.4F}, {1.8F, 0.1F, 0.5F}, true);
  for (const float side : {-0.6F, 0.6F})
  {
    _b.Chassis("SpoilerStrut", {side, 1.72F, -1.4F}, {0.1F, 0.2F, 0.1F});
  }
  if (roofLights)
  {
    _b.Chassis("LightBar", {0, 1.78F, 0.35F}, {1.3F, 0.1F, 0.12F});
    for (const float x : {-0.45F, -0.15F, 0.15F, 0.45F})
    {
      // All four lamps share one name, as do the two spoiler struts, so a part's name can't serve
      // as a unique key.
      _b.Part("RoofLight", eCarPartRole::Light, {x, 1.86F, 0.4F}, {0.22F, 0.2F, 0.08F}, HEADLIGHT);
    }
  }
  else
  {
    _b.Chassis("RoofScoop", {0, 1.8F, 0.1F}, {0.5F, 0.14F, 0.6F});
  }
  _b.Lights(0.62F, 1.0F, 1.82F, -1.72F);
  _b.Wheels(0.9F, 1.1F, -1.1F, 0.5F, 0.4F);
  _b.Exhaust({-0.55F, 0.55F, -1.85F});
}

void BuildMonsterTruck(ShapeBuilder& _b)
{
  const bool flames = _b.Variant() % 2 == 0;
  // Shared by the frame, the axles and the wheels, which keeps the axles at hub height when the
  // radius changes. The axles end at x 1.1, inside wheels that begin at 0.84.
  const float wheelRadius = 0.9F;
  _b.Chassis("Frame", {0, wheelRadius, 0}, {1.2F, 0.3F, 3.0F});
  _b.Chassis("AxleFront", {0, wheelRadius, 1.35F}, {2.2F, 0.18F, 0.18F});
  _b.Chassis("AxleBack", {0, wheelRadius, -1.35F}, {2.2F, 0.18F, 0.18F});
  _b.Body({0, 1.72F, 0}, {1.9F, 0.66F, 3.5F});
  _b.Panel("Cabin", {0, 2.33F, -0.1F}, {1.6F, 0.58F, 1.6F}, false);
  _b.Glass("Windscreen", {0, 2.33F, 0.71F}, {1.45F, 0.42F, 0.04F});
  for (const float side : {-1.0F, 1.0F})
  {
    _b.Glass(side < 0 ? "WindowLeft" : "WindowRight", {side * 0.81F, 2.33F, -0.1F}, {0.04F, 0.38F, 1.2F});
    if (flames)
    {
      _b.Panel(side < 0 ? "FlameLeft" : "FlameRight", {side * 0.96F, 1.7F, 0.6F}, {0.03F, 0.3F, 1.8F}, true);
    }
  }
  _b.Chassis("RollBar", {0, 2.78F, -1.2F}, {1.6F, 0.12F, 0.12F});
  _b.Panel("Bullbar", {0, 1.5F, 1.82F}, {1.7F, 0.34F, 0.14F}, true);
  _b.Lights(0.65F, 1.82F, 1.76F, -1.76F);
  _b.Wheels(1.2F, 1.35F, -1.35F, wheelRadius, 0.72F);
  for (const float side : {-0.5F, 0.5F})
  {
    // This family has two exhausts, high up behind the cabin; the others have one.
    _b.Exhaust({side, 2.4F, -1.3F});
  }
}

void BuildRaceCar(ShapeBuilder& _b)
{
  const bool highWing = _b.Variant() % 2 == 1;
  _b.Chassis("Floor", {0, 0.28F, -0.1F}, {1.5F, 0.1F, 3.6F});
  _b.Body({0, 0.52F, -0.2F}, {1.0F, 0.44F, 2.6F});
  _b.Panel("Nose", {0, 0.46F, 1.55F}, {0.62F, 0.3F, 1.3F}, false);
  for (const float side : {-1.0F, 1.0F})
  {
    _b.Panel(side < 0 ? "SidePodLeft" : "SidePodRight", {side * 0.62F, 0.5F, -0.35F}, {0.34F, 0.36F, 1.5F}, true);
  }
  _b.Chassis("Cockpit", {0, 0.78F, 0.2F}, {0.56F, 0.12F, 0.8F});
  _b.Panel("Helmet", {0, 0.95F, 0.1F}, {0.3F, 0.3F, 0.32F}, true);
  _b.Panel("Airbox", {0, 0.95F, -0.45F}, {0.36F, 0.4F, 0.6F}, false);
  _b.Panel("FrontWing", {0, 0.22F, 2.2F}, {1.9F, 0.06F, 0.42F}, true);
  // The plates and the strut are placed from this height, so the wing can be raised without
  // touching them.
  const float wingY = highWing ? 1.25F : 1.0F;
  _b.Panel("RearWing", {0, wingY, -1.75F}, {1.6F, 0.08F, 0.5F}, true);
  for (const float side : {-0.7F, 0.7F})
  {
    _b.Chassis("WingPlate", {side, wingY - 0.15F, -1.75F}, {0.05F, 0.4F, 0.55F});
  }
  // Stretches from 0.6 up to the wing: at 1.25 the centre is 0.925 and the height 0.65.
  _b.Chassis("WingStrut", {0, (wingY + 0.6F) * 0.5F, -1.65F}, {0.1F, wingY - 0.6F, 0.1F});
  // Added directly because Lights() would also make headlights and a pair of tail lights.
  _b.Part("Taillight", eCarPartRole::Light, {0, 0.5F, -1.55F}, {0.2F, 0.12F, 0.05F}, TAILLIGHT);
  _b.Wheels(0.95F, 1.3F, -1.2F, 0.44F, 0.46F);
  _b.Exhaust({0, 0.7F, -1.6F});
}
}  // namespace

CarShape CarModelShape::Build(const CarLook& _look)
{
  ShapeBuilder builder(_look);
  switch (_look.Family)
  {
    case eCarFamily::Rally:
      BuildRally(builder);
      break;
    case eCarFamily::MonsterTruck:
      BuildMonsterTruck(builder);
      break;
    case eCarFamily::RaceCar:
      BuildRaceCar(builder);
      break;
    case eCarFamily::Car:
    // A family value outside the enum also becomes a plain car, so the result still has a body and
    // four wheels.
    default:
      BuildCar(builder);
      break;
  }
  return builder.Take();
}
}  // namespace Morvel
