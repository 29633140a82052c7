/*
 * Builds the three menu scenes, each from the MenuSceneLook loaded under its name. BuildBackdrop
 * does the shared part (light, sky, camera, ground, props) and returns the camera; the store and
 * the terms stop there. BuildInventory goes on with BuildStand, hangs the player's spawn point
 * under the turning object it returns and sets up the camera's framing from the same look. The car
 * preview template it loads is registered by LevelScene::RegisterAll, which has to run before the
 * garage is built.
 */
#include "game/scenes/MenuScenes.h"

#include "game/content/MusicCue.h"
#include "game/content/RacePrefabs.h"
#include "game/content/RaceSoundClips.h"
#include "game/content/StandCameraFraming.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/MenuSceneLook.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/Runtime.h"
#include "progression/GarageBrowseInput.h"
#include "progression/SingletonInventoryManager.h"
#include "race/RaceLayers.h"
#include "race/SingletonCarFactory.h"
#include "race/SpawnPoint.h"
#include "race/obstacles/Spinner3D.h"

namespace Morvel
{
namespace
{
// The round shapes take their diameter from Size.x and ignore Size.z: a cylinder of size {2, 3, 9}
// gets radius 1 and height 3, and a sphere of that size ignores the 3 as well. A value outside the
// enum gives a box.
std::shared_ptr<Platform::Mesh> MeshOf(const MenuSceneLook::Prop& _prop)
{
  switch (_prop.Shape)
  {
    case MenuSceneLook::eShape::Sphere:
      return Platform::MeshBuilder::Sphere(_prop.Size.x * 0.5F);
    case MenuSceneLook::eShape::Cylinder:
      return Platform::MeshBuilder::Cylinder(_prop.Size.x * 0.5F, _prop.Size.y);
    case MenuSceneLook::eShape::Box:
    default:
      return Platform::MeshBuilder::Box(_prop.Size);
  }
}

Platform::GameObject& AddRenderer(Platform::Scene& _scene, const std::string& _name,
                                  std::shared_ptr<Platform::Mesh> _mesh, const Platform::Vector4& _colour)
{
  Platform::GameObject& object = _scene.CreateGameObject(_name);
  auto* renderer = object.AddComponent<Platform::MeshRenderer>();
  renderer->SetMesh(std::move(_mesh));
  renderer->SetSharedMaterial(Platform::Material::Create(_name, _colour));
  return object;
}

// World space keeps the turn about the vertical axis even for a prop that its Rotation has tilted.
void TurnAboutY(Platform::GameObject& _object, float _degreesPerSecond)
{
  auto* spinner = _object.AddComponent<Spinner3D>();
  spinner->m_rotationSpace = Spinner3D::eSpace::World;
  spinner->m_spinSpeedX = 0.0F;
  spinner->m_spinSpeedY = _degreesPerSecond;
  spinner->m_spinSpeedZ = 0.0F;
}

// How much room the garage camera leaves around the stand and its car.
constexpr float STAND_FRAME_MARGIN = 1.1F;
// The band of the view's height that the garage's screen (assets/screens/inventory.json)
// leaves to the car: above the row of the select button (730 of its 1920 units from the
// bottom) and below the car's name (430 from the top).
constexpr float GARAGE_VIEW_BOTTOM = 740.0F / 1920.0F;
// The two limits are 740 / 1920 = 0.385 and 1480 / 1920 = 0.771, each 10 units inside the screen's
// own edges at 730 and 430. They have to be changed together with that screen's layout.
constexpr float GARAGE_VIEW_TOP = 1.0F - 440.0F / 1920.0F;
}  // namespace

Platform::GameObject& MenuScenes::BuildBackdrop(Platform::Scene& _scene, const MenuSceneLook& _look)
{
  Platform::RenderSettings::SetAmbientLight(_look.Ambient);
  Platform::RenderSettings::SetSkybox(
      Platform::Material::SkyGradient("MenuSky", _look.SkyTop, _look.SkyHorizon, _look.SkyHorizon));
  // The render settings are set through static calls, not on an object of _scene, so fog is
  // switched off here rather than left to whatever was set before.
  Platform::RenderSettings::SetFog(false);

  Platform::GameObject& camera = _scene.CreateGameObject("Main Camera");
  camera.SetTag(Platform::Camera::MAIN_CAMERA_TAG);
  camera.transform().SetPosition(_look.CameraPosition);
  // LookAt turns the camera from where it stands, so the position has to be set first.
  camera.transform().LookAt(_look.CameraLookAt);
  auto* view = camera.AddComponent<Platform::Camera>();
  view->fieldOfView = _look.FieldOfView;
  // Car previews inside the screens stand on their own layer and are drawn only there.
  view->cullingMask = Platform::Camera::EVERYTHING & ~RaceLayers::Mask(RaceLayers::UI_3D);
  camera.AddComponent<Platform::AudioListener>();
  // The screens between races share the calm piece; it cross-fades from the race's.
  camera.AddComponent<MusicCue>()->m_clip = std::string(RaceSoundClips::MUSIC_MENU);

  Platform::GameObject& sun = _scene.CreateGameObject("Sun");
  sun.transform().SetEulerAngles({50.0F, -30.0F, 0.0F});
  sun.AddComponent<Platform::Light>()->intensity = 0.9F;

  AddRenderer(_scene, "Ground", Platform::MeshBuilder::Plane(200.0F, 200.0F, 2), _look.Ground);
  int index = 0;
  for (const MenuSceneLook::Prop& prop : _look.Props)
  {
    // The index goes up before use, so the names start at "Prop 1".
    Platform::GameObject& object = AddRenderer(_scene, "Prop " + std::to_string(++index), MeshOf(prop), prop.Colour);
    object.transform().SetPosition(prop.Position);
    object.transform().SetEulerAngles(prop.Rotation);
    // A still prop gets no spinner at all. A negative Spin passes the test and turns the other
    // way.
    if (prop.Spin != 0.0F)
    {
      TurnAboutY(object, prop.Spin);
    }
  }
  return camera;
}

Platform::GameObject* MenuScenes::BuildStand(Platform::Scene& _scene, const MenuSceneLook& _look)
{
  const MenuSceneLook::Stand& stand = _look.CarStand;
  Platform::GameObject& base =
      AddRenderer(_scene, "Stand", Platform::MeshBuilder::Cylinder(stand.Radius, stand.Height, 48), stand.Colour);
  // Raising the cylinder by half its height rests it on the ground: with the default height of 0.4
  // its centre is at 0.2 and its top at 0.4, where the turning object below is placed.
  base.transform().SetPosition({0.0F, stand.Height * 0.5F, 0.0F});
  Platform::GameObject& shadow = _scene.CreateGameObject("Stand Shadow");
  // With the default radius of 2.2 this is 5.72, or 1.3 times the stand's diameter of 4.4.
  shadow.AddComponent<Platform::BlobShadow>()->size = stand.Radius * 2.6F;

  // The turning part is an object of its own without a mesh. The stand's cylinder stays still, and
  // only what is parented to this object turns.
  Platform::GameObject& turning = _scene.CreateGameObject(std::string(CAR_STAND));
  turning.transform().SetPosition({0.0F, stand.Height, 0.0F});
  TurnAboutY(turning, stand.TurnSpeed);
  return &turning;
}

void MenuScenes::BuildInventory(Platform::Scene& _scene)
{
  const MenuSceneLook look = MenuSceneLook::Load("Inventory");
  Platform::GameObject& camera = BuildBackdrop(_scene, look);
  Platform::GameObject* stand = BuildStand(_scene, look);
  auto* framing = camera.AddComponent<StandCameraFraming>();
  // Target, radius and height come from the look that built the stand, so a change in the look
  // file moves the stand and its framing together.
  framing->m_target = look.CameraLookAt;
  framing->m_radius = look.CarStand.Radius;
  framing->m_standTop = look.CarStand.Height;
  framing->m_margin = STAND_FRAME_MARGIN;
  framing->m_subject = &stand->transform();
  framing->m_viewBottom = GARAGE_VIEW_BOTTOM;
  framing->m_viewTop = GARAGE_VIEW_TOP;
  Platform::GameObject& spawnObject = _scene.CreateGameObject("PlayerSpawnPoint");
  // With false the spawn point's untouched local pose counts from the new parent, which puts it on
  // the stand's top and makes it turn along.
  spawnObject.transform().SetParent(&stand->transform(), false);
  auto* spawnPoint = spawnObject.AddComponent<SpawnPoint>();
  spawnPoint->SpawnPointType = eSpawnPointType::PlayerCar;

  Platform::GameObject& managers = _scene.CreateGameObject("GarageManagers");
  auto* factory = managers.AddComponent<SingletonCarFactory>();
  factory->m_carTemplate = Platform::Resources::LoadPrefab(RacePrefabs::CAR_TEMPLATE);
  factory->m_carTemplateUI = Platform::Resources::LoadPrefab(LevelScene::CAR_UI_TEMPLATE);
  // The spawn point is assigned after AddComponent has returned, so the manager's constructor
  // cannot use it yet.
  managers.AddComponent<SingletonInventoryManager>()->m_playerSpawnPoint = spawnPoint;
  managers.AddComponent<GarageBrowseInput>();
}

// The returned camera is not needed here, and the look's CarStand values have no effect without
// BuildStand.
void MenuScenes::BuildStore(Platform::Scene& _scene) { BuildBackdrop(_scene, MenuSceneLook::Load("Store")); }

void MenuScenes::BuildTOS(Platform::Scene& _scene) { BuildBackdrop(_scene, MenuSceneLook::Load("TOS")); }
}  // namespace Morvel
