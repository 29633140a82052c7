#pragma once
// RaceVisuals: what the race's templates and level look like: meshes and materials of
// the cars, the cannon, the podium and the level, the name labels, the effects. Kept
// apart from the templates' structure so that the structure can be read (and tested)
// without thinking about looks.

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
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
  // The body mesh and the merged trim, and the car's CarPaint on the model's root.
  static void AddCarBody(Platform::GameObject& _body, const CarShape& _shape);
  // The trim of _shape in one mesh (placed less _offset), its body-coloured panels painted
  // _bodyColor; none without trim.
  static std::shared_ptr<Platform::Mesh> CarTrimMesh(const CarShape& _shape, const Platform::Vector3& _offset,
                                                     const Platform::Vector4& _bodyColor);
  // The one lit material of a colour that every part of that colour shares.
  static std::shared_ptr<Platform::Material> SharedMaterial(const Platform::Vector4& _color);
  static void AddWheel(Platform::GameObject& _wheel, const CarWheelShape& _shape);
  // The wheel's skid mark; none when the renderer has no trails.
  static Platform::Component* AddSkidTrail(Platform::GameObject& _at, float _width);
  static Platform::ParticleSystem* AddBoostFlame(Platform::GameObject& _at);
  static Platform::ParticleSystem* AddSparks(Platform::GameObject& _at);
  // The pooled contact effects: a spray of hot sparks and a puff of dust, each emitted
  // all at once by whoever takes it from the pool.
  static void DressSparkBurst(Platform::GameObject& _root);
  static void DressHitPuff(Platform::GameObject& _root);
  static void DressNameLabel(CarPlayerName& _label, Platform::GameObject& _crown, float _size);
  static void DressPositionIndicator(Platform::GameObject& _indicator);
  // _gun: the cannon's child that carries the animator; its barrel recoils.
  static void DressCannon(Platform::GameObject& _cannon, Platform::GameObject& _gun);
  // The three steps, each with its number.
  static void DressPodium(Platform::GameObject& _podium);
};
}  // namespace Morvel
