/*
 * Registers, under resource paths, the functions that put together the race's objects: cars,
 * cannon, podium, balls, pooled effects and the coin icon. A builder receives an empty root, hangs
 * child objects and components on it and wires their pointers to one another, so a part has to
 * exist before the line that hands it on. Shapes and looks come from RaceVisuals, FinaleTemplates
 * and CarModelShape; the structure and the tuning numbers are set here. RegisterAll must have run
 * before these paths are asked for, since nothing is registered until then.
 */
#include "game/content/RacePrefabs.h"

#include "core/DataStructuresHelpers.h"
#include "core/SimplePoolableComponent.h"
#include "game/content/CannonBallSounds.h"
#include "game/content/CannonSounds.h"
#include "game/content/CarSounds.h"
#include "game/content/ContactEffects.h"
#include "game/content/FireworkSounds.h"
#include "game/content/PlayerMarker.h"
#include "game/content/RaceSoundClips.h"
#include "game/content/RaceVisuals.h"
#include "game/content/SplatSounds.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/kit/UIIcons.h"
#include "race/RaceLayers.h"
#include "race/RaceSettings.h"
#include "race/cars/CarLook.h"
#include "race/cars/CarModel.h"
#include "race/cars/CarModelShape.h"
#include "race/cars/CarSphereRigidBody.h"
#include "race/cars/ImpactDeformable.h"
#include "race/cars/PlayerCarSphere.h"
#include "race/drivers/CarPlayerName.h"
#include "race/eCarModelsStyle.h"
#include "race/finale/CannonLauncher.h"
#include "race/finale/FinaleTemplates.h"
#include "race/finale/FireworksLauncher.h"
#include "race/finale/Podium.h"
#include "race/obstacles/Splat.h"

namespace Morvel
{
namespace
{
using Platform::GameObject;
constexpr const char* CANNON_ANIMATOR = "anim/cannon";
using Platform::Vector3;

// The position is relative to the parent, so offsets add up down a chain of children. The parent
// owns the child's place in the scene; callers keep the plain pointer just to wire it up.
GameObject* Child(GameObject& _parent, const std::string& _name, const Vector3& _localPosition = Vector3{0.0F})
{
  GameObject* child = GameObject::Create(_name, &_parent.transform());
  child->transform().SetLocalPosition(_localPosition);
  return child;
}

// The crown is a child of the label and sits 0.9 of the label's size above it: 0.495 for a size of
// 0.55. It is dressed first and then switched off, so a label starts without a crown.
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

// A car's sounds on its model anchor, which follows the sphere.
void AddCarSounds(GameObject& _root, PlayerCar& _car, CarSphereRigidBody& _sphere, GameObject& _anchor)
{
  // Sources start at volume 0, so the engine, skid and scrape loops stay silent until their volume
  // is raised. The clip's name is copied into a string because the parameter is just a view.
  const auto source = [&](std::string_view _clip, bool _loop)
  {
    auto* added = _anchor.AddComponent<Platform::AudioSource>();
    added->m_clip = std::string(_clip);
    added->m_loop = _loop;
    added->m_volume = 0.0F;
    added->m_rolloff = {8.0F, 110.0F};
    return added;
  };
  auto* sounds = _root.AddComponent<CarSounds>();
  sounds->m_car = &_car;
  sounds->m_sphere = &_sphere;
  sounds->m_engine = source(RaceSoundClips::ENGINE, true);
  sounds->m_skid = source(RaceSoundClips::SKID, true);
  sounds->m_scrape = source(RaceSoundClips::SCRAPE, true);
  sounds->m_oneShots = source({}, false);
  // The one-shot source has no loop to keep quiet, so it undoes the zero volume set by the helper.
  sounds->m_oneShots->m_volume = 1.0F;
}

// The physics and the picture are separate branches under the root: the sphere carries collider
// and rigid body, while the anchor carries the chain the model hangs from. The car component sits
// on the root and holds pointers into both, so neither branch needs to look up the other.
void BuildCarTemplate(GameObject& _root)
{
  auto* car = _root.AddComponent<PlayerCarSphere>();
  // The centre is one unit up and the radius is 1, so the sphere's lowest point is level with the
  // root's origin.
  GameObject* sphere = Child(_root, "Sphere", {0.0F, 1.0F, 0.0F});
  sphere->SetTag(RaceSettings::Get().TagPlayer);
  sphere->SetLayer(RaceLayers::CARS);
  auto* collider = sphere->AddComponent<Platform::SphereCollider>();
  collider->SetRadius(1.0F);
  collider->SetFriction(0.4F);
  auto* body = sphere->AddComponent<Platform::RigidBody>();
  body->SetMass(300.0F);
  body->SetDrag(2.0F);
  body->SetAngularDrag(0.5F);
  auto* relay = sphere->AddComponent<CarSphereRigidBody>();

  // Four nested transforms keep place, tilt and turn apart, so one can be set without recomputing
  // the others. The order matters: the turn is applied inside the tilt, and the model parent
  // inherits both.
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

  car->m_carPlayerName = NameLabel(*anchor, "PlayerName", {0.0F, 3.1F, 0.0F}, 0.55F);
  // The indicator hangs on the anchor, not on the tilting chain, so it does not lean with the car.
  // Its own label is 0.9 above it, which makes 4.4 + 0.9 = 5.3 above the anchor.
  GameObject* indicator = Child(*anchor, "PositionIndicator", {0.0F, 4.4F, 0.0F});
  RaceVisuals::DressPositionIndicator(*indicator);
  car->m_playerPositionIndicator = indicator;
  car->m_carPlayerNameIndicator = NameLabel(*indicator, "IndicatorName", {0.0F, 0.9F, 0.0F}, 0.45F);
  // Switched off after its label is built beneath it, which hides the label as well.
  indicator->SetActive(false);

  AddCarSounds(_root, *car, *relay, *anchor);
  // The marker must be on the same object as the car component, because RaceColours looks for it
  // with GetComponent on the car. The chevron and ring go under the model parent instead, so that
  // they travel with the model.
  _root.AddComponent<PlayerMarker>()->Build(modelParent->transform());
  _root.AddComponent<ContactEffects>()->m_sphere = relay;

  // Computer cars sometimes hesitate at the start.
  car->m_maxStartDelay = 0.6F;
  car->m_startDelayProb = 0.5F;
}

// The look is turned into a shape once, and body, wheels, skid trails and exhausts all take their
// sizes and places from it. The wheel and exhaust counts therefore follow the shape, with no fixed
// number here.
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
    // A wheel either steers or drives, not both: the wheels that do not steer are the drive
    // wheels.
    info.IsDriveWheel = !wheelShape.IsSteeringWheel;
    // The trail hangs on the root, not on the wheel, so it does not inherit the wheel's own
    // movement. It takes the wheel's x and z but lies at 0.03, just clear of the ground plane to
    // avoid flicker against it.
    GameObject* skid = Child(_root, wheelShape.Name + "Skid", {wheelShape.Centre.x, 0.03F, wheelShape.Centre.z});
    info.TrailRenderer = RaceVisuals::AddSkidTrail(*skid, wheelShape.Width);
    model->Wheels.push_back(info);
  }
  for (size_t i = 0; i < shape.BoostEmitters.size(); ++i)
  {
    // The index keeps the names apart: two emitters give Boost0 and Boost1, in the shape's order.
    GameObject* exhaust = Child(_root, "Boost" + std::to_string(i), shape.BoostEmitters[i]);
    model->m_boostParticles.emplace_back(RaceVisuals::AddBoostFlame(*exhaust));
  }
}

// The seat and the gun are separate children of the root, so swinging the gun does not carry the
// seat along. The muzzle is a child of the gun and follows its aim.
void BuildCannon(GameObject& _root)
{
  auto* cannon = _root.AddComponent<CannonLauncher>();
  GameObject* seat = Child(_root, "CarSeat", {0.0F, 2.7F, -1.7F});
  GameObject* gun = Child(_root, "Gun", {0.0F, 2.5F, 2.2F});
  // The muzzle points 15 degrees below the gun's line: with the aim's lift of 10 to 20
  // degrees the balls leave almost level and land on the road 40 to 90 m up the hill.
  GameObject* muzzle = Child(*gun, "LaunchPoint", {0.0F, -0.67F, 2.51F});
  // With the gun unrotated the muzzle lies at height 2.5 - 0.67 = 1.83 and 2.2 + 2.51 = 4.71 ahead
  // of the root. Moving the gun moves the launch point too, and with it where the balls land.
  muzzle->transform().SetLocalEulerAngles({15.0F, 0.0F, 0.0F});
  cannon->m_carSeat = &seat->transform();
  cannon->m_launchPoint = &muzzle->transform();
  // Unattended, the cannon sweeps within about 8 degrees of the road's line and lobs
  // between its low and high aim.
  cannon->m_randomSelectionHorizontal = {1.2F, -0.28F, 0.28F, 0.0F};
  cannon->m_randomSelectionVertical = {1.6F, -1.0F, 1.0F, 0.0F};
  auto* animator = gun->AddComponent<Platform::Animator>();
  animator->LoadController(CANNON_ANIMATOR);
  cannon->m_animator = animator;
  cannon->m_pathPreview.m_pathRenderParent = &Child(_root, "PathDots")->transform();
  GameObject* marker = Child(_root, "TargetMarker");
  FinaleTemplates::BuildTargetMarker(*marker);
  // The target marker is built complete but hidden, and the path preview gets this one instance to
  // reuse.
  marker->SetActive(false);
  cannon->m_pathPreview.m_trajectoryTargetInstance = marker;
  RaceVisuals::DressCannon(_root, *gun);
  _root.AddComponent<CannonSounds>()->m_cannon = cannon;
}

void BuildPodium(GameObject& _root)
{
  auto* podium = _root.AddComponent<Podium>();
  podium->Place_1 = &Child(_root, "Place_1", {0.0F, 2.0F, 0.0F})->transform();
  podium->Place_2 = &Child(_root, "Place_2", {-4.5F, 1.3F, 0.0F})->transform();
  podium->Place_3 = &Child(_root, "Place_3", {4.5F, 0.7F, 0.0F})->transform();
  RaceVisuals::DressPodium(_root);
  GameObject* fireworks = Child(_root, "Fireworks");
  FinaleTemplates::BuildFireworks(*fireworks);
  // BuildFireworks has to come first, because the launcher is looked up on the same object.
  fireworks->AddComponent<FireworkSounds>()->m_launcher = fireworks->GetComponent<FireworksLauncher>();
}

// The kinds of ball a level may fire (one is drawn per level): size at ball size 1,
// shell colour and bounce.
const std::vector<CannonBallKind>& BallKinds()
{
  // Made on the first call and kept for the life of the process, so RaceSettings is asked for the
  // tag once. Later calls return the same list, and references to it stay valid.
  static const std::vector<CannonBallKind> kinds = []
  {
    std::vector<CannonBallKind> made;
    const struct
    {
      const char* name;
      float radius;
      Platform::Vector4 color;
      float bounciness;
    } table[] = {
        {"paint", 0.55F, {0.95F, 0.95F, 0.95F, 1.0F}, 0.25F},
        {"rock", 0.65F, {0.42F, 0.38F, 0.34F, 1.0F}, 0.1F},
        {"bomb", 0.5F, {0.12F, 0.12F, 0.14F, 1.0F}, 0.45F},
    };
    for (const auto& row : table)
    {
      CannonBallKind kind;
      // The pool name carries a prefix that RegisterAll cuts off again to form the resource path;
      // change the prefix in both places together.
      kind.PoolName = std::string("CannonBall_") + row.name;
      kind.Radius = row.radius;
      kind.ShellColor = row.color;
      kind.Bounciness = row.bounciness;
      kind.Tag = RaceSettings::Get().TagCannonBall;
      kind.Layer = RaceLayers::CANNON_BALLS;
      made.push_back(kind);
    }
    return made;
  }();
  return kinds;
}
}  // namespace

// These names must match the rows in BallKinds, since that table decides which ball templates are
// registered. A name added here alone would lead to a path without a template.
std::vector<std::string> RacePrefabs::CannonBallKinds() { return {"paint", "rock", "bomb"}; }

void RacePrefabs::RegisterAll()
{
  Platform::Resources::RegisterPrefab(CAR_TEMPLATE, BuildCarTemplate);
  Platform::Resources::RegisterPrefab(CANNON, BuildCannon);
  Platform::Resources::RegisterPrefab(PODIUM, BuildPodium);
  for (const CannonBallKind& kind : BallKinds())
  {
    // CannonBall_paint loses its 11-character prefix and becomes race/prefabs/cannonball_paint.
    // The lambda keeps its own copy of the kind, as it runs later, when a ball is made.
    Platform::Resources::RegisterPrefab(CannonBallPath(kind.PoolName.substr(std::string("CannonBall_").size())),
                                        [kind](GameObject& _root)
                                        {
                                          FinaleTemplates::BuildCannonBall(_root, kind);
                                          _root.AddComponent<CannonBallSounds>();
                                        });
  }
  Platform::Resources::RegisterPrefab(
      TRAJECTORY_DOT, [](GameObject& _root)
      { FinaleTemplates::BuildTrajectoryDot(_root, "TrajectoryDot", RaceLayers::IGNORE_RAYCAST); });
  Platform::Resources::RegisterPrefab(SPLAT,
                                      [](GameObject& _root)
                                      {
                                        FinaleTemplates::BuildSplat(_root, "Splat");
                                        // The splat is looked up on the root, so BuildSplat has to
                                        // run before the sounds are attached.
                                        _root.AddComponent<SplatSounds>()->m_splat = _root.GetComponent<Splat>();
                                      });
  Platform::Resources::RegisterPrefab(SPARK_BURST,
                                      [](GameObject& _root)
                                      {
                                        RaceVisuals::DressSparkBurst(_root);
                                        // The pool name comes from ContactEffects' own constant,
                                        // so that the template and the code naming the pool cannot
                                        // drift apart.
                                        _root.AddComponent<SimplePoolableComponent>()->PoolName =
                                            ContactEffects::SPARKS_POOL;
                                      });
  Platform::Resources::RegisterPrefab(HIT_PUFF,
                                      [](GameObject& _root)
                                      {
                                        RaceVisuals::DressHitPuff(_root);
                                        _root.AddComponent<SimplePoolableComponent>()->PoolName =
                                            ContactEffects::PUFF_POOL;
                                      });
  // The coin icon that flies to the screens' coin counter.
  Platform::Resources::RegisterPrefab(COIN,
                                      [](GameObject& _root)
                                      {
                                        auto* rect = _root.AddComponent<Platform::RectTransform>();
                                        rect->SetSizeDelta({COIN_ICON_SIZE, COIN_ICON_SIZE});
                                        auto* image = _root.AddComponent<Platform::Image>();
                                        image->SetSprite({Platform::UIIcons::COIN});
                                        // The flying icon is decoration and must not catch presses
                                        // meant for the screen's buttons.
                                        image->SetRaycastTarget(false);
                                        _root.AddComponent<SimplePoolableComponent>()->PoolName = "Coin";
                                      });
  std::string error;
  // A loading error is logged without stopping: the looks that did come back are still registered,
  // and the templates above are already in place.
  const auto looks = CarLookCatalogue::Load(&error);
  if (!error.empty())
  {
    Platform::Console::Error("Car looks: " + error);
  }
  for (const eCarModelsStyle style : DataStructuresHelpers::GetValues<eCarModelsStyle>())
  {
    for (const auto& [model, look] : looks)
    {
      const std::string path = std::string("cars/prefabs/") + std::string(CarModelsStyleName(style)) + "/" + model;
      // The style changes just the path, so a model is built from the same look under each style.
      // The look is copied into the lambda because the catalogue is a local that is gone when the
      // builder runs.
      Platform::Resources::RegisterPrefab(path, [look = look](GameObject& _root) { BuildCarModel(_root, look); });
    }
  }
}
}  // namespace Morvel
