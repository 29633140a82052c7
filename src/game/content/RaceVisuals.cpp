/*
 * Builds the looks of the race objects in code, from boxes, cylinders, particle systems, trails
 * and text labels added to game objects the caller owns. Fixed props are put together from
 * separate child parts through Shape, while car trim, wheels and crowns are merged into one mesh
 * with colours per vertex and drawn with one white material. Plain colours get their material from
 * a cache shared by the whole process, so a material handed out here must not be changed for one
 * object alone. The car body keeps a mesh of its own, and CarPaint receives the renderers and
 * shape.
 */
#include "game/content/RaceVisuals.h"

#include <map>
#include <tuple>

#include "game/content/CarPaint.h"
#include "game/content/CarShadow.h"
#include "game/content/MeshMerge.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextLabel.h"
#include "platform/render/TrailRenderer.h"
#include "race/drivers/CarPlayerName.h"

namespace Morvel
{
namespace
{
using Platform::GameObject;
using Platform::Vector3;
using Platform::Vector4;

// One shared material per colour and kind: every car of a colour draws with the same one.
std::shared_ptr<Platform::Material> MaterialFor(const Vector4& _color,
                                                Platform::Material::eShader _shader = Platform::Material::eShader::Lit)
{
  // The cache holds a reference to each material, so they outlive the level that first asked for
  // them. The key is the exact colour, alpha included, plus the shader: a colour that differs in
  // the last bit of a float gets its own material.
  static std::map<std::tuple<float, float, float, float, int>, std::shared_ptr<Platform::Material>> cache;
  auto& slot = cache[{_color.r, _color.g, _color.b, _color.a, static_cast<int>(_shader)}];
  if (!slot)
  {
    slot = Platform::Material::Create("race", _color, _shader);
  }
  return slot;
}

// Adds one coloured part as a child of _parent; _at and _euler are in the parent's space, so the
// part follows when the parent moves.
Platform::MeshRenderer* Shape(GameObject& _parent, const std::string& _name, std::shared_ptr<Platform::Mesh> _mesh,
                              const Vector3& _at, const Vector4& _color, const Vector3& _euler = Vector3{0.0F})
{
  GameObject* part = GameObject::Create(_name, &_parent.transform());
  part->transform().SetLocalPosition(_at);
  part->transform().SetLocalEulerAngles(_euler);
  auto* renderer = part->AddComponent<Platform::MeshRenderer>();
  renderer->SetMesh(std::move(_mesh));
  renderer->SetSharedMaterial(MaterialFor(_color));
  return renderer;
}

// Shared set-up for the car's effects. The lifetime, speed and size passed in are upper limits:
// each particle takes a value between 50 or 60 percent of the limit and the limit itself. Nothing
// plays until the caller starts it.
Platform::ParticleSystem* Particles(GameObject& _at, float _lifetime, float _speed, float _size, const Vector4& _color,
                                    float _rate, bool _looping)
{
  auto* particles = _at.AddComponent<Platform::ParticleSystem>();
  auto& main = particles->main();
  main.playOnAwake = false;
  main.looping = _looping;
  main.duration = _looping ? 1.0F : 0.3F;
  main.startLifetime = Platform::MinMaxCurve::Between(_lifetime * 0.6F, _lifetime);
  main.startSpeed = Platform::MinMaxCurve::Between(_speed * 0.5F, _speed);
  main.startSize = Platform::MinMaxCurve::Between(_size * 0.6F, _size);
  main.startColor = _color;
  main.maxParticles = 200;
  particles->emission().rateOverTime = _rate;
  if (!_looping)
  {
    // A one-shot effect throws 24 particles at time 0, so it shows even with a rate of zero.
    particles->emission().bursts.push_back({0.0F, 24});
  }
  return particles;
}

// The colour of the body part, which body-coloured trim shares.
Vector4 BuiltBodyColor(const CarShape& _shape)
{
  // The first body part decides; a shape without one counts as white.
  for (const CarPart& part : _shape.Parts)
  {
    if (part.Role == eCarPartRole::Body)
    {
      return part.Color;
    }
  }
  return Vector4{1.0F};
}
}  // namespace

// A white material: merged meshes carry their colours per vertex.
std::shared_ptr<Platform::Material> MergedMaterial() { return MaterialFor({1.0F, 1.0F, 1.0F, 1.0F}); }

std::shared_ptr<Platform::Material> RaceVisuals::SharedMaterial(const Vector4& _color) { return MaterialFor(_color); }

std::shared_ptr<Platform::Mesh> RaceVisuals::CarTrimMesh(const CarShape& _shape, const Vector3& _offset,
                                                         const Vector4& _bodyColor)
{
  // Trim whose colour equals the built body colour exactly is taken as a painted panel and follows
  // _bodyColor. A part in another role keeps its own colour even when the two match.
  const Vector4 built = BuiltBodyColor(_shape);
  MeshMerge trim;
  for (const CarPart& part : _shape.Parts)
  {
    if (part.Role != eCarPartRole::Body)
    {
      const bool bodyColoured = part.Role == eCarPartRole::Trim && part.Color == built;
      // Centres are given in the model's space and the mesh hangs under the body, so the offset is
      // taken off: with the body at height 0.5, trim at height 0.9 goes to 0.4 in the mesh.
      trim.Add(*Platform::MeshBuilder::Box(part.Size), part.Centre - _offset, Platform::IdentityRotation(),
               bodyColoured ? _bodyColor : part.Color);
    }
  }
  // Callers must check for null: a shape made only of body parts has no trim mesh.
  return trim.Empty() ? nullptr : trim.Build("CarTrim");
}

// _body must already have a parent, because CarPaint and the shadow both go on it and the pointer
// is used unchecked.
void RaceVisuals::AddCarBody(GameObject& _body, const CarShape& _shape)
{
  auto* paint = _body.transform().parent()->gameObject().AddComponent<CarPaint>();
  paint->m_shape = _shape;
  // Set before the trim is built, since CarTrimMesh is given the paint's body colour further down.
  paint->SetBuiltColor(BuiltBodyColor(_shape));
  for (const CarPart& part : _shape.Parts)
  {
    if (part.Role == eCarPartRole::Body)
    {
      // The body's own mesh, so dents stay on this car.
      auto* renderer = _body.AddComponent<Platform::MeshRenderer>();
      _body.transform().SetLocalPosition(part.Centre);
      renderer->SetMesh(Platform::MeshBuilder::Box(part.Size));
      renderer->SetSharedMaterial(MaterialFor(part.Color));
      paint->m_body = renderer;
    }
  }
  // Read only after the loop has moved the body to its part's centre. The trim object is a child
  // of the body, so taking this offset off its vertices puts the trim back where the shape has it.
  paint->m_trimOffset = _body.transform().localPosition();
  if (std::shared_ptr<Platform::Mesh> trim = CarTrimMesh(_shape, paint->m_trimOffset, paint->BodyColor()))
  {
    GameObject* trimObject = GameObject::Create("Trim", &_body.transform());
    auto* renderer = trimObject->AddComponent<Platform::MeshRenderer>();
    renderer->SetMesh(std::move(trim));
    renderer->SetSharedMaterial(MergedMaterial());
    paint->m_trim = renderer;
  }
  // Hung on the model's root beside the body, so the body's own offset does not move it.
  GameObject* shadow = GameObject::Create("Shadow", &_body.transform().parent()->gameObject().transform());
  auto* blob = shadow->AddComponent<Platform::BlobShadow>();
  blob->size = 4.2F;
  shadow->AddComponent<CarShadow>();
}

void RaceVisuals::AddWheel(GameObject& _wheel, const CarWheelShape& _shape)
{
  // Cylinders stand along Y: turned onto X they roll about the wheel's axle.
  MeshMerge wheel;
  wheel.Add(*Platform::MeshBuilder::Cylinder(_shape.Radius, _shape.Width, 18), Vector3{0.0F},
            Platform::EulerToQuaternion({0.0F, 0.0F, 90.0F}), {0.08F, 0.08F, 0.09F, 1.0F});
  // The hub plate goes on the outer face: a wheel left of the centre line (x below 0) gets it at
  // minus half the width, another at plus half. For a width of 0.4 that is 0.2 from the middle,
  // and half of the 0.06 plate stands out of the tyre.
  const float side = _shape.Centre.x < 0.0F ? -1.0F : 1.0F;
  wheel.Add(*Platform::MeshBuilder::Box({0.06F, _shape.Radius * 1.1F, _shape.Radius * 0.35F}),
            {side * _shape.Width * 0.5F, 0.0F, 0.0F}, Platform::IdentityRotation(), {0.78F, 0.78F, 0.8F, 1.0F});
  auto* renderer = _wheel.AddComponent<Platform::MeshRenderer>();
  renderer->SetMesh(wheel.Build("Wheel"));
  renderer->SetSharedMaterial(MergedMaterial());
}

// The trail starts switched off, so a car leaves no mark until its user turns emitting on. A mark
// lasts 1.6 s and fades from 0.75 alpha to clear along its length.
Platform::Component* RaceVisuals::AddSkidTrail(GameObject& _at, float _width)
{
  auto* trail = _at.AddComponent<Platform::TrailRenderer>();
  trail->time = 1.6F;
  trail->width = _width;
  trail->minVertexDistance = 0.3F;
  trail->startColor = {0.05F, 0.05F, 0.05F, 0.75F};
  trail->endColor = {0.05F, 0.05F, 0.05F, 0.0F};
  trail->SetEmitting(false);
  return trail;
}

Platform::ParticleSystem* RaceVisuals::AddBoostFlame(GameObject& _at)
{
  _at.transform().SetLocalEulerAngles({0.0F, 180.0F, 0.0F});  // out of the back
  // Flames live 0.21 to 0.35 s at 60 a second, so about 17 are alive at a time, far below the
  // limit of 200.
  return Particles(_at, 0.35F, 4.0F, 0.45F, {1.0F, 0.55F, 0.1F, 1.0F}, 60.0F, true);
}

Platform::ParticleSystem* RaceVisuals::AddSparks(GameObject& _at)
{
  // With the rate at zero and no looping, each play gives just the burst of 24.
  return Particles(_at, 0.4F, 7.0F, 0.2F, {1.0F, 0.9F, 0.4F, 1.0F}, 0.0F, false);
}

void RaceVisuals::DressSparkBurst(GameObject& _root)
{
  auto* sparks = _root.AddComponent<Platform::ParticleSystem>();
  auto& main = sparks->main();
  main.playOnAwake = false;
  main.looping = false;
  main.startLifetime = Platform::MinMaxCurve::Between(0.2F, 0.5F);
  main.startSpeed = Platform::MinMaxCurve::Between(5.0F, 12.0F);
  main.startSize = Platform::MinMaxCurve::Between(0.1F, 0.22F);
  main.startColor = {1.0F, 0.86F, 0.35F, 1.0F};
  main.gravityModifier = 1.5F;
  main.maxParticles = 64;
  // There is neither a rate nor a burst, so playing the system by itself shows nothing: whoever
  // uses it has to emit the particles, and no more than 64 can be alive at once.
  sparks->emission().rateOverTime = 0.0F;
  sparks->shape().shape = Platform::ParticleSystem::ShapeModule::eShape::Sphere;
  sparks->shape().radius = 0.2F;
  // Hot streaks rather than dots: each shows the way it flew in the last few hundredths.
  sparks->renderer().renderMode = Platform::ParticleSystem::RendererModule::eRenderMode::Stretch;
  // The streak grows with speed: at 12 units a second it is 12 x 0.025 = 0.3 long, at 5 only
  // 0.125.
  sparks->renderer().velocityScale = 0.025F;
}

void RaceVisuals::DressHitPuff(GameObject& _root)
{
  auto* puff = _root.AddComponent<Platform::ParticleSystem>();
  auto& main = puff->main();
  main.playOnAwake = false;
  main.looping = false;
  main.startLifetime = Platform::MinMaxCurve::Between(0.5F, 1.1F);
  main.startSpeed = Platform::MinMaxCurve::Between(1.5F, 4.0F);
  main.startSize = Platform::MinMaxCurve::Between(1.0F, 2.0F);
  main.startColor = {0.88F, 0.85F, 0.8F, 0.75F};
  // Slightly negative gravity lets the dust drift upwards while it lives.
  main.gravityModifier = -0.05F;
  main.maxParticles = 40;
  puff->emission().rateOverTime = 0.0F;
  puff->shape().shape = Platform::ParticleSystem::ShapeModule::eShape::Sphere;
  puff->shape().radius = 0.7F;
}

void RaceVisuals::DressNameLabel(CarPlayerName& _label, GameObject& _crown, float _size)
{
  auto* text = _label.gameObject().AddComponent<Platform::TextLabel>();
  text->characterSize = _size;
  // Names read on any screen: whole, inside its edges, never too small, gone when far.
  text->fitToScreen = true;
  _label.m_txtPlayerName = text;
  const Vector4 gold{1.0F, 0.8F, 0.1F, 1.0F};
  MeshMerge crown;
  crown.Add(*Platform::MeshBuilder::Box({0.7F, 0.16F, 0.12F}), Vector3{0.0F}, Platform::IdentityRotation(), gold);
  // Three boxes turned 45 degrees stand on the band as points; the outer ones at 0.28 stay centred
  // inside the band's half width of 0.35.
  for (const float x : {-0.28F, 0.0F, 0.28F})
  {
    crown.Add(*Platform::MeshBuilder::Box({0.14F, 0.24F, 0.1F}), {x, 0.18F, 0.0F},
              Platform::EulerToQuaternion({0.0F, 0.0F, 45.0F}), gold);
  }
  auto* crownRenderer = _crown.AddComponent<Platform::MeshRenderer>();
  crownRenderer->SetMesh(crown.Build("Crown"));
  crownRenderer->SetSharedMaterial(MergedMaterial());
}

void RaceVisuals::DressPositionIndicator(GameObject& _indicator)
{
  // Tipped about two axes, the cube shows edges and corners rather than a flat face.
  Shape(_indicator, "Arrow", Platform::MeshBuilder::Box({0.6F, 0.6F, 0.6F}), Vector3{0.0F}, {1.0F, 0.25F, 0.3F, 1.0F},
        {45.0F, 0.0F, 45.0F});
}

void RaceVisuals::DressCannon(GameObject& _cannon, GameObject& _gun)
{
  const Vector4 iron{0.16F, 0.17F, 0.2F, 1.0F};
  const Vector4 wood{0.45F, 0.28F, 0.14F, 1.0F};
  // Heights stack from the ground: the platform is 1.4 high and centred at 0.7, so its top is at
  // 1.4, where the carriage (1.2 high, centred at 2.0) begins. Changing one height means moving
  // what stands on it.
  Shape(_cannon, "Platform", Platform::MeshBuilder::Box({6.0F, 1.4F, 6.0F}), {0.0F, 0.7F, 0.0F}, wood);
  Shape(_cannon, "Carriage", Platform::MeshBuilder::Box({2.6F, 1.2F, 3.0F}), {0.0F, 2.0F, 0.6F}, wood);
  // The barrel lies along the gun's forward; the firing animation slides it back and forth
  // along that axis, so it sits at the gun's origin.
  GameObject* barrel = GameObject::Create("Barrel", &_gun.transform());
  // It points 15 degrees below the gun's line, like the launch point.
  Shape(*barrel, "Tube", Platform::MeshBuilder::Cylinder(0.75F, 4.6F, 20), Vector3{0.0F}, iron, {105.0F, 0.0F, 0.0F});
  // The muzzle ring sits at the tube's front end. Half the 4.6 length is 2.3, and 15 degrees down
  // gives 2.3 x sin 15 = 0.6 below and 2.3 x cos 15 = 2.22 ahead. A new length or tilt needs both
  // numbers worked out again.
  Shape(*barrel, "Muzzle", Platform::MeshBuilder::Cylinder(0.95F, 0.5F, 20), {0.0F, -0.6F, 2.22F}, iron,
        {105.0F, 0.0F, 0.0F});
  for (const float side : {-1.0F, 1.0F})
  {
    // At 1.5 to the side and 0.4 wide, each wheel starts at 1.3, which is exactly the carriage's
    // side.
    Shape(_cannon, "Wheel", Platform::MeshBuilder::Cylinder(1.1F, 0.4F, 20), {side * 1.5F, 1.5F, 0.6F}, wood,
          {0.0F, 0.0F, 90.0F});
  }
}

void RaceVisuals::DressPodium(GameObject& _podium)
{
  // Each step is centred at half its height, so all three stand on the ground. They are 4.4 wide
  // and 4.5 apart, which leaves a gap of 0.1. The table below repeats these positions and heights
  // for the numbers and must change with them.
  Shape(_podium, "First", Platform::MeshBuilder::Box({4.4F, 2.0F, 4.4F}), {0.0F, 1.0F, 0.0F},
        {1.0F, 0.82F, 0.2F, 1.0F});
  Shape(_podium, "Second", Platform::MeshBuilder::Box({4.4F, 1.3F, 4.4F}), {-4.5F, 0.65F, 0.0F},
        {0.78F, 0.8F, 0.84F, 1.0F});
  Shape(_podium, "Third", Platform::MeshBuilder::Box({4.4F, 0.7F, 4.4F}), {4.5F, 0.35F, 0.0F},
        {0.8F, 0.5F, 0.25F, 1.0F});
  // Each step carries its place on both faces (the one turned away is hidden by the step).
  const struct
  {
    const char* number;
    float x;
    float height;
  } places[] = {{"1", 0.0F, 2.0F}, {"2", -4.5F, 1.3F}, {"3", 4.5F, 0.7F}};
  for (const auto& place : places)
  {
    for (const float face : {-1.0F, 1.0F})
    {
      GameObject* number = GameObject::Create(std::string("Place") + place.number, &_podium.transform());
      // The steps reach 2.2 from the middle, so 2.22 holds the text just clear of the face; on the
      // same plane the two would fight for depth.
      number->transform().SetLocalPosition({place.x, place.height * 0.5F, face * 2.22F});
      // Flat on the face, read from outside it: a text reads looking along its forward.
      number->transform().SetLocalEulerAngles({0.0F, face > 0.0F ? 180.0F : 0.0F, 0.0F});
      auto* text = number->AddComponent<Platform::TextLabel>();
      // A label that turned to the camera would swing out of the face it is laid on.
      text->faceCamera = false;
      text->text = place.number;
      // The text scales with the step but stops at 1.5: the heights 2.0, 1.3 and 0.7 give 1.5
      // (capped from 1.6), 1.04 and 0.56.
      text->characterSize = std::min(place.height * 0.8F, 1.5F);
      text->color = {0.12F, 0.12F, 0.16F, 1.0F};
    }
  }
}
}  // namespace Morvel
