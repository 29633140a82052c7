/*
 * Registers builder functions under resource paths and, in those builders, assembles the objects
 * of cars, car models, cannon, podium and cannon balls. Each builder receives an empty root, adds
 * components and named children, and wires them into the component that uses them later.
 * RaceVisuals supplies the looks, while positions, physics values and references are set here. Car
 * models come from the look catalogue, one registration for each style and model.
 */
#include "race/content/RacePrefabs.h"

#include "core/SimplePoolableComponent.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Runtime.h"
#include "race/RaceLayers.h"
#include "race/RaceSettings.h"
#include "race/cars/CarLook.h"
#include "race/cars/CarModel.h"
#include "race/cars/CarModelShape.h"
#include "race/cars/CarSphereRigidBody.h"
#include "race/cars/ImpactDeformable.h"
#include "race/cars/PlayerCarSphere.h"
#include "race/content/RaceVisuals.h"
#include "race/drivers/CarPlayerName.h"
#include "race/eCarModelsStyle.h"
#include "race/finale/CannonLauncher.h"
#include "race/finale/Podium.h"

namespace Morvel
{
namespace
{
using Platform::GameObject;
using Platform::Vector3;

GameObject* Child(GameObject& _parent, const std::string& _name, const Vector3& _localPosition = Vector3{0.0F})
{
  GameObject* child = GameObject::Create(_name, &_parent.transform());
  child->transform().SetLocalPosition(_localPosition);
  return child;
}

// The crown sits above the text in proportion to its size, 0.495 up for a size of 0.55, and starts
// hidden.
CarPlayerName* NameLabel(GameObject& _parent, const std::string& _name, const Vector3& _at, float _size)
{
  GameObject* label = Child(_parent, _name, _at);
  auto* name = label->AddComponent<CarPlayerName>();
  GameObject* crown = Child(*label, "VIPCrown", {0.0F, _size * 0.9F, 0.0F});
  name->m_imgVIPCrown = crown;
  RaceVisuals::DressNameLabel(*name, *crown, _size);
  crown->SetActive(false);
  return name;
}

void BuildCarTemplate(GameObject& _root)
{
  auto* car = _root.AddComponent<PlayerCarSphere>();
  // Centre height 1 and radius 1 put the bottom of the sphere at the height of the root.
  GameObject* sphere = Child(_root, "Sphere", {0.0F, 1.0F, 0.0F});
  // PlayerCarSphere recognises another car by this tag on the object it hits, so it belongs on the
  // sphere, which carries the collider, and not on the root.
  sphere->SetTag(RaceSettings::Get().TagPlayer);
  sphere->SetLayer(RaceLayers::CARS);
  auto* collider = sphere->AddComponent<Platform::SphereCollider>();
  collider->SetRadius(1.0F);
  collider->SetFriction(0.4F);
  auto* body = sphere->AddComponent<Platform::RigidBody>();
  body->SetMass(300.0F);
  body->SetDrag(2.0F);
  body->SetAngularDrag(0.5F);
  sphere->AddComponent<CarSphereRigidBody>();

  // The chain nests position, up orientation, turn orientation and model parent, so each link adds
  // its own motion to the one above. It hangs beside the sphere and not under it; otherwise the
  // rolling would spin the model.
  GameObject* anchor = Child(_root, "ModelPosition");
  GameObject* up = Child(*anchor, "OrientationUp");
  GameObject* turn = Child(*up, "OrientationTurn");
  GameObject* modelParent = Child(*turn, "ModelParent");
  car->m_carModelPosition = &anchor->transform();
  car->m_carModelOrientationUp = &up->transform();
  car->m_carModelOrientationTurn = &turn->transform();
  car->m_carModelParent = &modelParent->transform();
  car->m_sphereCollider = collider;
  car->m_carRigidBody = body;
  car->m_impactDeformable = _root.AddComponent<ImpactDeformable>();

  GameObject* sparks = Child(_root, "CollisionSparks", {0.0F, 0.8F, 0.0F});
  car->m_particlesCollision = RaceVisuals::AddSparks(*sparks);

  // Labels hang on the position anchor, above the orientation links, so they follow the car
  // without leaning or turning with those links.
  car->m_carPlayerName = NameLabel(*anchor, "PlayerName", {0.0F, 3.1F, 0.0F}, 0.55F);
  GameObject* indicator = Child(*anchor, "PositionIndicator", {0.0F, 4.4F, 0.0F});
  RaceVisuals::DressPositionIndicator(*indicator);
  car->m_playerPositionIndicator = indicator;
  // A child of the indicator, so it is hidden and shown together with it. It ends up 5.3 above the
  // anchor, clear of the name label at 3.1.
  car->m_carPlayerNameIndicator = NameLabel(*indicator, "IndicatorName", {0.0F, 0.9F, 0.0F}, 0.45F);
  indicator->SetActive(false);

  // Computer cars sometimes hesitate at the start.
  car->m_maxStartDelay = 0.6F;
  car->m_startDelayProb = 0.5F;
}

void BuildCarModel(GameObject& _root, const CarLook& _look)
{
  auto* model = _root.AddComponent<CarModel>();
  const CarShape shape = CarModelShape::Build(_look);
  GameObject* body = Child(_root, "Body");
  model->BodyMeshFilterIdentifier = body;
  RaceVisuals::AddCarBody(*body, shape);
  for (const CarWheelShape& wheelShape : shape.Wheels)
  {
    GameObject* wheel = Child(_root, wheelShape.Name, wheelShape.Centre);
    RaceVisuals::AddWheel(*wheel, wheelShape);
    CarModel::WheelInfo info;
    info.Model = &wheel->transform();
    info.IsSteeringWheel = wheelShape.IsSteeringWheel;
    // Wheels that do not steer are the driven ones, so a wheel is never both.
    info.IsDriveWheel = !wheelShape.IsSteeringWheel;
    // The skid hangs on the model root and not on the wheel, whose local rotation changes as it
    // rolls. It takes the wheel's x and z but stays just above the root's height.
    GameObject* skid = Child(_root, wheelShape.Name + "Skid", {wheelShape.Centre.x, 0.03F, wheelShape.Centre.z});
    info.TrailRenderer = RaceVisuals::AddSkidTrail(*skid, wheelShape.Width);
    model->Wheels.push_back(info);
  }
  for (size_t i = 0; i < shape.BoostEmitters.size(); ++i)
  {
    // The index keeps names apart: two emitters become Boost0 and Boost1.
    GameObject* exhaust = Child(_root, "Boost" + std::to_string(i), shape.BoostEmitters[i]);
    model->m_boostParticles.emplace_back(RaceVisuals::AddBoostFlame(*exhaust));
  }
}

// The seat and launch point are plain transforms that the launcher refers to; moving them here
// changes where the car sits and where shots start.
void BuildCannon(GameObject& _root)
{
  auto* cannon = _root.AddComponent<CannonLauncher>();
  GameObject* seat = Child(_root, "CarSeat", {0.0F, 2.7F, -1.7F});
  GameObject* muzzle = Child(_root, "LaunchPoint", {0.0F, 2.4F, 3.6F});
  muzzle->transform().SetLocalEulerAngles({15.0F, 0.0F, 0.0F});
  cannon->m_carSeat = &seat->transform();
  cannon->m_launchPoint = &muzzle->transform();
  RaceVisuals::DressCannon(_root);
}

void BuildPodium(GameObject& _root)
{
  auto* podium = _root.AddComponent<Podium>();
  // The heights 2.0, 1.3 and 0.7 step down from first to third, with second and third on opposite
  // sides of the middle.
  podium->Place_1 = &Child(_root, "Place_1", {0.0F, 2.0F, 0.0F})->transform();
  podium->Place_2 = &Child(_root, "Place_2", {-4.5F, 1.3F, 0.0F})->transform();
  podium->Place_3 = &Child(_root, "Place_3", {4.5F, 0.7F, 0.0F})->transform();
  RaceVisuals::DressPodium(_root);
}

void BuildCannonBall(GameObject& _root, const std::string& _kind)
{
  auto* poolable = _root.AddComponent<SimplePoolableComponent>();
  // The pool name carries the kind, so paint and rock balls get separate names.
  poolable->PoolName = "CannonBall_" + _kind;
}
}  // namespace

// RegisterAll makes one prefab for each name listed here, so a new kind gets its path and pool
// name without further changes.
std::vector<std::string> RacePrefabs::CannonBallKinds() { return {"paint", "rock"}; }

void RacePrefabs::RegisterAll()
{
  Platform::Resources::RegisterPrefab(CAR_TEMPLATE, BuildCarTemplate);
  Platform::Resources::RegisterPrefab(CANNON, BuildCannon);
  Platform::Resources::RegisterPrefab(PODIUM, BuildPodium);
  for (const std::string& kind : CannonBallKinds())
  {
    // The kind is captured by value, because the builder runs after the loop variable is gone.
    Platform::Resources::RegisterPrefab(CannonBallPath(kind),
                                        [kind](GameObject& _root) { BuildCannonBall(_root, kind); });
  }
  std::string error;
  const auto looks = CarLookCatalogue::Load(&error);
  // A load error is logged but does not stop registration: whatever looks were returned are still
  // registered below.
  if (!error.empty())
  {
    Platform::Console::Error("Car looks: " + error);
  }
  for (const eCarModelsStyle style : {eCarModelsStyle::normal, eCarModelsStyle::toon, eCarModelsStyle::toon_alt})
  {
    for (const auto& [model, look] : looks)
    {
      // The style changes only the path; all three styles of a model build from the same look.
      const std::string path = std::string("cars/prefabs/") + std::string(CarModelsStyleName(style)) + "/" + model;
      // Each builder keeps its own copy of the look, since the catalogue returned by Load is a
      // local that ends with this function.
      Platform::Resources::RegisterPrefab(path, [look = look](GameObject& _root) { BuildCarModel(_root, look); });
    }
  }
}
}  // namespace Morvel
