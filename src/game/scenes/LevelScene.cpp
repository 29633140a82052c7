#include "game/scenes/LevelScene.h"

#include "controls/DynamicJoystickSquare.h"
#include "core/GlobalPool.h"
#include "game/content/LevelContent.h"
#include "game/content/LevelLook.h"
#include "game/content/RaceColours.h"
#include "game/content/RacePrefabs.h"
#include "game/content/RaceSoundDirector.h"
#include "game/content/TouchSteerHint.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIModelView.h"
#include "platform/ui/kit/UIIcons.h"
#include "progression/CarModelUI.h"
#include "race/RaceLayers.h"
#include "race/SingletonCarFactory.h"
#include "race/SingletonGameManager.h"
#include "race/SingletonNameGenerator.h"
#include "race/SingletonRoadSpline.h"
#include "race/SingletonWeatherController.h"
#include "race/drivers/UI_MobileControlsCar3D.h"
#include "race/level/LevelDefinitionReader.h"
#include "race/obstacles/SingletonSplatManager.h"

namespace Morvel
{
namespace
{

struct LevelEntry
{
  const char* scene;
  const char* file;
};
constexpr LevelEntry LEVELS[] = {{"Level01", "level01"}, {"Level02", "level02"}, {"Level03", "level03"},
                                 {"Level04", "level04"}, {"Level05", "level05"}, {"Level06", "level06"}};

// The pools a race draws from. A race lasts 30 seconds and the cannon fires once a
// second, each ball living until it fades (4 s untouched plus 2 s of fading, longer
// while it keeps bouncing), so a pool of 32 balls of the level's kind is never empty and
// never grows; the preview shows 20 dots at most; splats last 1 to 2 seconds.
constexpr int BALLS_PER_KIND = 32;
constexpr int TRAJECTORY_DOTS = 20;
constexpr int SPLATS = 24;
constexpr int COINS = 16;
constexpr int SPARK_BURSTS = 16;
constexpr int HIT_PUFFS = 6;

}  // namespace

std::vector<Pool> LevelScene::RacePools()
{
  std::vector<Pool> pools;
  const auto add = [&](ePoolCategory _category, const char* _path, int _size) {
    pools.push_back({_category, Platform::Resources::LoadPrefab(_path), _size, _size});
  };
  for (const std::string& kind : RacePrefabs::CannonBallKinds())
  {
    add(ePoolCategory::CannonBall, RacePrefabs::CannonBallPath(kind).c_str(), BALLS_PER_KIND);
  }
  add(ePoolCategory::CannonBallTrajectory, RacePrefabs::TRAJECTORY_DOT, TRAJECTORY_DOTS);
  add(ePoolCategory::Splat, RacePrefabs::SPLAT, SPLATS);
  add(ePoolCategory::Coin, RacePrefabs::COIN, COINS);
  // Contact effects: as many as are out at once in a busy race, more made when needed.
  pools.push_back({ePoolCategory::Default, Platform::Resources::LoadPrefab(RacePrefabs::SPARK_BURST), SPARK_BURSTS, 0});
  pools.push_back({ePoolCategory::Default, Platform::Resources::LoadPrefab(RacePrefabs::HIT_PUFF), HIT_PUFFS, 0});
  return pools;
}

namespace
{
void AddManagers(LevelContent& _content)
{
  Platform::GameObject* managers = Platform::GameObject::Create("RaceManagers");
  auto* race = managers->AddComponent<SingletonGameManager>();
  for (const ModifierDefinition& modifier : _content.Definition.Modifiers)
  {
    SingletonGameManager::Modifiers look;
    const auto group = _content.Built.Groups.find(modifier.ObjectToActivate);
    look.ObjectToActivate = group != _content.Built.Groups.end() ? group->second : nullptr;
    look.AmbientLightColor = modifier.AmbientLightColor;
    look.SkyboxesMaterials = modifier.Sky;
    look.WeatherType = modifier.WeatherType;
    race->m_modifiers.push_back(look);
  }
  auto* factory = managers->AddComponent<SingletonCarFactory>();
  factory->m_carTemplate = Platform::Resources::LoadPrefab(RacePrefabs::CAR_TEMPLATE);
  factory->m_carTemplateUI = Platform::Resources::LoadPrefab(LevelScene::CAR_UI_TEMPLATE);
  managers->AddComponent<SingletonNameGenerator>();
  managers->AddComponent<RaceSoundDirector>();
  managers->AddComponent<RaceColours>();

  // The boot scene's pool serves every level; a level played on its own brings its own.
  if (!GlobalPool::Exists())
  {
    managers->AddComponent<GlobalPool>(LevelScene::RacePools());
  }
  managers->AddComponent<SingletonSplatManager>();

  auto* road = _content.Built.Road->AddComponent<SingletonRoadSpline>();
  road->m_materials = _content.Definition.Road.Materials;
  road->m_width = _content.Definition.Road.Width;
  road->m_barrierHeight = _content.Definition.Road.BarrierHeight;
  LevelLook::DressRoad(*road, _content.Built, _content.Definition);

  LevelLook::AddCamera();

  Platform::GameObject* weatherObject = Platform::GameObject::Create("Weather");
  auto* weather = weatherObject->AddComponent<SingletonWeatherController>();
  weather->m_rainHeavy = LevelLook::AddRain(*weatherObject);
  weather->m_snowHeavy = LevelLook::AddSnow(*weatherObject);
}

// Half-transparent white, over any road or sky.
constexpr Platform::Vector4 JOYSTICK_RING{1.0F, 1.0F, 1.0F, 0.5F};
constexpr Platform::Vector4 JOYSTICK_KNOB{1.0F, 1.0F, 1.0F, 0.6F};
// The joystick's place: the bottom of the screen, under the player's car (which stands in
// the lower third), so that neither the finger nor the joystick covers it.
constexpr float JOYSTICK_AREA_TOP = 0.3F;
constexpr float JOYSTICK_SIZE = 260.0F;  // canvas units across
constexpr float KNOB_SIZE = 115.0F;
constexpr float RESTING_HEIGHT = 0.12F;  // the resting joystick's centre, of the screen's height

Platform::RectTransform* JoystickImage(const char* _name, Platform::RectTransform* _parent, float _size,
                                       const char* _sprite, const Platform::Vector4& _color)
{
  Platform::RectTransform* rect = Platform::RectTransform::Create(_name, _parent);
  rect->SetSizeDelta({_size, _size});
  auto* image = rect->gameObject().AddComponent<Platform::Image>();
  image->SetSprite({_sprite});
  image->SetColor(_color);
  return rect;
}

void AddSteerHint(Platform::RectTransform& _canvas, DynamicJoystickSquare& _joystick)
{
  Platform::RectTransform* hint = Platform::RectTransform::Create("SteerHint", &_canvas);
  hint->SetAnchors({0.5F, RESTING_HEIGHT}, {0.5F, RESTING_HEIGHT});
  hint->SetSizeDelta({JOYSTICK_SIZE, JOYSTICK_SIZE});
  // Only a picture: the finger goes through it to the joystick's area under it.
  for (Platform::RectTransform* part :
       {JoystickImage("RestingRing", hint, JOYSTICK_SIZE, Platform::UIIcons::RING, JOYSTICK_RING),
        JoystickImage("RestingKnob", hint, KNOB_SIZE, Platform::UIIcons::DISC, JOYSTICK_KNOB)})
  {
    part->gameObject().GetComponent<Platform::Image>()->SetRaycastTarget(false);
  }
  Platform::RectTransform* line = Platform::RectTransform::Create("HintText", hint);
  // Under the ring, the lowest thing on the screen: nothing of the race is there.
  line->SetAnchors({0.5F, 0.0F}, {0.5F, 0.0F});
  line->SetSizeDelta({900.0F, 80.0F});
  line->SetAnchoredPosition({0.0F, -50.0F});
  auto* text = line->gameObject().AddComponent<Platform::Text>();
  text->SetText(TouchSteerHint::TEXT);
  text->SetFontSize(64.0F);
  text->SetColor({1.0F, 1.0F, 1.0F, 0.95F});
  text->SetRaycastTarget(false);
  auto* steer = _canvas.gameObject().AddComponent<TouchSteerHint>();
  steer->m_joystick = &_joystick;
  steer->m_hint = &hint->gameObject();
}

void AddTouchControls()
{
  Platform::UIIcons::RegisterAll();
  Platform::GameObject* canvasObject = Platform::GameObject::Create("TouchControls");
  auto* canvasRect = canvasObject->AddComponent<Platform::RectTransform>();
  canvasObject->AddComponent<Platform::Canvas>();
  // The bottom of the screen takes the finger; the joystick appears under it.
  Platform::RectTransform* area = Platform::RectTransform::Create("JoystickArea", canvasRect);
  area->SetAnchors({0.0F, 0.0F}, {1.0F, JOYSTICK_AREA_TOP});
  area->SetSizeDelta({0.0F, 0.0F});
  area->gameObject().AddComponent<Platform::Image>()->SetColor({0.0F, 0.0F, 0.0F, 0.0F});
  Platform::RectTransform* background =
      JoystickImage("Background", area, JOYSTICK_SIZE, Platform::UIIcons::RING, JOYSTICK_RING);
  background->SetAnchors({0.0F, 0.0F}, {0.0F, 0.0F});
  Platform::RectTransform* handle =
      JoystickImage("Handle", background, KNOB_SIZE, Platform::UIIcons::DISC, JOYSTICK_KNOB);
  auto* joystick = area->gameObject().AddComponent<DynamicJoystickSquare>();
  joystick->background = background;
  joystick->handle = handle;
  joystick->SetAxisOptions(AxisOptions::Both);
  auto* controls = canvasObject->AddComponent<UI_MobileControlsCar3D>();
  controls->m_joystick = joystick;
  controls->m_binaryAxis = false;
  AddSteerHint(*canvasRect, *joystick);
}

void BuildCarUI(Platform::GameObject& _root)
{
  // The preview fills the screen place it is put in and draws its model there, turning.
  auto* rect = _root.AddComponent<Platform::RectTransform>();
  rect->SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
  rect->SetSizeDelta({0.0F, 0.0F});
  auto* view = _root.AddComponent<Platform::UIModelView>();
  view->m_cullingMask = RaceLayers::Mask(RaceLayers::UI_3D);
  auto* carUI = _root.AddComponent<CarModelUI>();
  carUI->m_modelParent = &Platform::GameObject::Create("ModelParent", &_root.transform())->transform();
}
}  // namespace

void LevelScene::RegisterAll(Platform::SceneManager& _scenes)
{
  RacePrefabs::RegisterAll();
  Platform::Resources::RegisterPrefab(LevelScene::CAR_UI_TEMPLATE, BuildCarUI);
  for (const LevelEntry& level : LEVELS)
  {
    const std::string file = level.file;
    _scenes.RegisterScene(level.scene, [file](Platform::Scene& _scene) { Build(_scene, file); });
  }
}

std::optional<std::string> LevelScene::LevelFileOf(std::string_view _scene)
{
  for (const LevelEntry& level : LEVELS)
  {
    if (_scene == level.scene)
    {
      return std::string(level.file);
    }
  }
  return std::nullopt;
}

bool LevelScene::Build(Platform::Scene& /*_scene*/, const std::string& _levelFile)
{
  std::string error;
  auto definition = LevelDefinitionReader::Load(_levelFile, &error);
  if (!definition)
  {
    Platform::Console::Error("Cannot build level [" + _levelFile + "]: " + error);
    return false;
  }
  Platform::GameObject* holder = Platform::GameObject::Create("LevelContent");
  auto* content = holder->AddComponent<LevelContent>();
  content->Definition = std::move(*definition);
  content->Built = LevelBuilder::Build(content->Definition);
  LevelLook::DressLevel(content->Built, content->Definition);
  AddManagers(*content);
  AddTouchControls();
  return true;
}
}  // namespace Morvel
