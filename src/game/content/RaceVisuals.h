#pragma once
// RaceVisuals: what the race's templates and level look like: meshes and materials of
// the cars, the cannon, the podium and the level, the name labels, the effects. Kept
// apart from the templates' structure so that the structure can be read (and tested)
// without thinking about looks.

#include "platform/runtime/Runtime.h"
#include "race/cars/CarModelShape.h"

namespace Platform
{
class ParticleSystem;
}

namespace Morvel
{
class CarPlayerName;

class RaceVisuals
{
 public:
  static void AddCarBody(Platform::GameObject& _body, const CarShape& _shape);
  static void AddWheel(Platform::GameObject& _wheel, const CarWheelShape& _shape);
  // The wheel's skid mark; none when the renderer has no trails.
  static Platform::Component* AddSkidTrail(Platform::GameObject& _at, float _width);
  static Platform::ParticleSystem* AddBoostFlame(Platform::GameObject& _at);
  static Platform::ParticleSystem* AddSparks(Platform::GameObject& _at);
  static void DressNameLabel(CarPlayerName& _label, Platform::GameObject& _crown, float _size);
  static void DressPositionIndicator(Platform::GameObject& _indicator);
  // _gun: the cannon's child that carries the animator; its barrel recoils.
  static void DressCannon(Platform::GameObject& _cannon, Platform::GameObject& _gun);
  static void DressPodium(Platform::GameObject& _podium);
};
}  // namespace Morvel
