#include "game/content/LevelLook.h"

#include <map>

#include "game/content/CameraShake.h"
#include "game/content/FollowMainCamera.h"
#include "game/content/MeshMerge.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "race/RaceLayers.h"
#include "race/SingletonRoadSpline.h"
#include "race/camera/CarCamera.h"
#include "race/camera/RaceCameraPlacements.h"

namespace Morvel
{
namespace
{
using Platform::GameObject;

std::shared_ptr<Platform::Mesh> ToMesh(const RoadMeshData& _data, const std::string& _name)
{
  auto mesh = std::make_shared<Platform::Mesh>(_name);
  mesh->SetGeometry(_data.Positions, _data.Indices, _data.Normals, _data.UVs);
  return mesh;
}

Platform::MeshRenderer* Draw(GameObject& _object, const RoadMeshData& _data, const Platform::Vector4& _color)
{
  auto* renderer = _object.AddComponent<Platform::MeshRenderer>();
  renderer->SetMesh(ToMesh(_data, _object.GetName()));
  renderer->SetSharedMaterial(Platform::Material::Create(_object.GetName(), _color));
  return renderer;
}

struct WeatherLook
{
  const char* name;
  float speed;     // metres a second, falling
  float lifetime;  // seconds
  float size;      // metres across
  Platform::Vector4 color;
  float rate;             // a second
  float streak;           // rain: seconds of flight a streak shows; 0 for flakes
  Platform::Vector3 box;  // the sheet they fall from, centred over the view
};

GameObject* Weather(GameObject& _parent, const WeatherLook& _look)
{
  GameObject* effect = GameObject::Create(_look.name, &_parent.transform());
  effect->transform().SetEulerAngles({90.0F, 0.0F, 0.0F});  // emits downwards
  // The sheet stands over the camera and a little ahead of it, where the view looks.
  effect->AddComponent<FollowMainCamera>()->Offset = {0.0F, 6.0F, 10.0F};
  auto* particles = effect->AddComponent<Platform::ParticleSystem>();
  particles->shape().shape = Platform::ParticleSystem::ShapeModule::eShape::Box;
  particles->shape().boxSize = _look.box;
  auto& main = particles->main();
  main.looping = true;
  main.playOnAwake = true;
  main.startLifetime = Platform::MinMaxCurve::Between(_look.lifetime * 0.7F, _look.lifetime);
  main.startSpeed = Platform::MinMaxCurve::Between(_look.speed * 0.8F, _look.speed);
  main.startSize = Platform::MinMaxCurve::Between(_look.size * 0.6F, _look.size);
  main.startColor = _look.color;
  // The weather falls around the camera wherever it goes: a car at full speed would
  // otherwise leave the flakes behind it in a second.
  main.worldSpace = false;
  main.maxParticles = static_cast<int>(_look.rate * _look.lifetime) + 200;
  particles->emission().rateOverTime = _look.rate;
  if (_look.streak > 0.0F)
  {
    particles->renderer().renderMode = Platform::ParticleSystem::RendererModule::eRenderMode::Stretch;
    particles->renderer().velocityScale = _look.streak;
    particles->renderer().lengthScale = 1.0F;
  }
  effect->SetActive(false);
  return effect;
}
}  // namespace

void LevelLook::DressLevel(BuiltLevel& _built, const LevelDefinition& /*_definition*/)
{
  // Decoration of a group (scenery without colliders) is baked into one mesh per group;
  // everything else draws on its own.
  std::map<std::string, MeshMerge> scenery;
  for (const BuiltLevel::Box& box : _built.Boxes)
  {
    const BoxDefinition& definition = *box.Definition;
    if (!definition.Visible)
    {
      continue;
    }
    if (!definition.Group.empty() && !definition.HasCollider)
    {
      const Platform::Transform& group = _built.Groups.at(definition.Group)->transform();
      scenery[definition.Group].Add(
          *Platform::MeshBuilder::Box(definition.Size), group.InverseTransformPoint(box.Object->transform().position()),
          glm::inverse(group.rotation()) * box.Object->transform().rotation(), definition.Color);
      continue;
    }
    auto* renderer = box.Object->AddComponent<Platform::MeshRenderer>();
    renderer->SetMesh(Platform::MeshBuilder::Box(definition.Size));
    renderer->SetSharedMaterial(Platform::Material::Create(definition.Name, definition.Color));
  }
  for (const BuiltLevel::Decoration& decoration : _built.Decorations)
  {
    if (decoration.Definition->Visible)
    {
      scenery[decoration.Definition->Group].Add(*Platform::MeshBuilder::Box(decoration.Definition->Size),
                                                decoration.Position, decoration.Rotation, decoration.Definition->Color);
    }
  }
  for (auto& [name, merge] : scenery)
  {
    auto* renderer = _built.Groups.at(name)->AddComponent<Platform::MeshRenderer>();
    renderer->SetMesh(merge.Build(name));
    renderer->SetSharedMaterial(Platform::Material::Create(name, {1.0F, 1.0F, 1.0F, 1.0F}));
  }
  GameObject* sun = GameObject::Create("Sun", &_built.Root->transform());
  sun->transform().SetEulerAngles({50.0F, 30.0F, 0.0F});
  sun->AddComponent<Platform::Light>();
}

void LevelLook::DressRoad(SingletonRoadSpline& _road, BuiltLevel& _built, const LevelDefinition& _definition)
{
  const RoadMaterialDefinition first =
      _definition.Road.Materials.empty() ? RoadMaterialDefinition{} : _definition.Road.Materials.front();
  Platform::MeshRenderer* surface = Draw(*_built.Road, _built.SurfaceMesh, first.SurfaceColor);
  GameObject* linesObject = GameObject::Create("RoadLines", &_built.Road->transform());
  Platform::MeshRenderer* lines = Draw(*linesObject, _built.LinesMesh, first.LineColor);
  std::vector<Platform::Ref<Platform::MeshRenderer>> walls;
  for (size_t i = 0; i < _built.Walls.size() && i < _built.WallMeshes.size(); ++i)
  {
    walls.push_back(Draw(*_built.Walls[i], _built.WallMeshes[i], first.WallColor));
  }
  // The road's paint for a sub-level: surface, lines and walls together.
  _road.m_mainSplineMeshRenderer = [surface = Platform::Ref<Platform::MeshRenderer>(surface),
                                    lines = Platform::Ref<Platform::MeshRenderer>(lines),
                                    walls](const RoadMaterialDefinition& _material)
  {
    if (surface)
    {
      surface->material().SetColor(_material.SurfaceColor);
    }
    if (lines)
    {
      lines->material().SetColor(_material.LineColor);
    }
    for (const auto& wall : walls)
    {
      if (wall)
      {
        wall->material().SetColor(_material.WallColor);
      }
    }
  };
}

GameObject* LevelLook::AddCamera()
{
  GameObject* camera = GameObject::Create("RaceCamera");
  camera->SetTag(Platform::Camera::MAIN_CAMERA_TAG);
  camera->transform().SetPosition({0.0F, 8.0F, -10.0F});
  auto* view = camera->AddComponent<Platform::Camera>();
  view->fieldOfView = 62.0F;
  view->farClipPlane = 800.0F;
  // Car previews inside the screens stand on their own layer and are drawn only there.
  view->cullingMask = Platform::Camera::EVERYTHING & ~RaceLayers::Mask(RaceLayers::UI_3D);
  RaceCameraPlacements::Configure(*camera->AddComponent<CarCamera>());
  camera->AddComponent<CameraShake>();
  // The race is heard from where it is seen.
  camera->AddComponent<Platform::AudioListener>();
  return camera;
}

GameObject* LevelLook::AddRain(GameObject& _parent)
{
  // Thin pale streaks, thick enough to read as rain on a phone held upright.
  return Weather(_parent,
                 {"RainHeavy", 24.0F, 1.1F, 0.07F, {0.82F, 0.88F, 1.0F, 0.55F}, 2400.0F, 0.045F, {36.0F, 44.0F, 1.0F}});
}

GameObject* LevelLook::AddSnow(GameObject& _parent)
{
  // Soft round flakes drifting down, many near the camera so that they read as snow.
  return Weather(_parent,
                 {"SnowHeavy", 3.5F, 4.5F, 0.45F, {1.0F, 1.0F, 1.0F, 0.95F}, 700.0F, 0.0F, {40.0F, 44.0F, 1.0F}});
}
}  // namespace Morvel
