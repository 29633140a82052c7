/*
 * Builds the rain and snow effects of a level through one shared helper, which hangs a downward
 * particle emitter above the given parent; the level and road dressing hooks add nothing.
 */
#include "race/content/LevelLook.h"

#include "platform/render/ParticleSystem.h"
#include "race/SingletonRoadSpline.h"

namespace Morvel
{
namespace
{
Platform::GameObject* Weather(Platform::GameObject& _parent, const char* _name, float _speed, float _size,
                              const Platform::Vector4& _color, float _rate)
{
  Platform::GameObject* effect = Platform::GameObject::Create(_name, &_parent.transform());
  effect->transform().SetLocalPosition({0.0F, 18.0F, 0.0F});
  effect->transform().SetLocalEulerAngles({90.0F, 0.0F, 0.0F});  // emits downwards
  auto* particles = effect->AddComponent<Platform::ParticleSystem>();
  auto& main = particles->main();
  main.looping = true;
  main.playOnAwake = true;
  main.startLifetime = Platform::MinMaxCurve::Between(1.5F, 2.5F);
  main.startSpeed = Platform::MinMaxCurve::Between(_speed * 0.8F, _speed);
  // Speed and size are upper bounds: rain at 22 falls at 17.6 to 22, with sizes from 0.072 to
  // 0.12.
  main.startSize = Platform::MinMaxCurve::Between(_size * 0.6F, _size);
  main.startColor = _color;
  // Rain just fits this cap: 600 a second living at most 2.5 seconds makes 1500. Snow needs 750.
  main.maxParticles = 1500;
  particles->emission().rateOverTime = _rate;
  // Returned inactive, so the caller has to activate it when the weather is wanted.
  effect->SetActive(false);
  return effect;
}
}  // namespace

void LevelLook::DressLevel(BuiltLevel& /*_built*/, const LevelDefinition& /*_definition*/) {}

void LevelLook::DressRoad(SingletonRoadSpline& /*_road*/, BuiltLevel& /*_built*/,
                          const LevelDefinition& /*_definition*/)
{
}

Platform::GameObject* LevelLook::AddRain(Platform::GameObject& _parent)
{
  return Weather(_parent, "RainHeavy", 22.0F, 0.12F, {0.7F, 0.8F, 1.0F, 0.6F}, 600.0F);
}

Platform::GameObject* LevelLook::AddSnow(Platform::GameObject& _parent)
{
  return Weather(_parent, "SnowHeavy", 3.0F, 0.25F, {1.0F, 1.0F, 1.0F, 0.9F}, 300.0F);
}
}  // namespace Morvel
