/*
 * Supplies the particle effects for boost flames and collision sparks through one helper with
 * shared limits. The other dressing hooks leave their objects as they are, so cars, wheels,
 * labels, cannon and podium get no visuals from here.
 */
#include "race/content/RaceVisuals.h"

#include "platform/render/ParticleSystem.h"
#include "race/drivers/CarPlayerName.h"

namespace Morvel
{
namespace
{
Platform::ParticleSystem* Particles(Platform::GameObject& _at, float _lifetime, float _speed, float _size,
                                    const Platform::Vector4& _color, float _rate, bool _looping)
{
  auto* particles = _at.AddComponent<Platform::ParticleSystem>();
  auto& main = particles->main();
  // Nothing plays until a caller starts it.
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
    // A one-shot effect gets its particles from this burst of 24 at time zero; the sparks pass a
    // rate of 0, so the burst is all they emit.
    particles->emission().bursts.push_back({0.0F, 24});
  }
  return particles;
}
}  // namespace

void RaceVisuals::AddCarBody(Platform::GameObject& /*_body*/, const CarShape& /*_shape*/) {}
void RaceVisuals::AddWheel(Platform::GameObject& /*_wheel*/, const CarWheelShape& /*_shape*/) {}
// Returns null, which the car model builder stores as the wheel's trail, so code using that trail
// must allow for its absence.
Platform::Component* RaceVisuals::AddSkidTrail(Platform::GameObject& /*_at*/, float /*_width*/) { return nullptr; }

Platform::ParticleSystem* RaceVisuals::AddBoostFlame(Platform::GameObject& _at)
{
  // At 60 a second and at most 0.35 seconds of life, about 21 particles are alive at once, well
  // under the cap of 200.
  return Particles(_at, 0.35F, 4.0F, 0.45F, {1.0F, 0.55F, 0.1F, 1.0F}, 60.0F, true);
}

Platform::ParticleSystem* RaceVisuals::AddSparks(Platform::GameObject& _at)
{
  return Particles(_at, 0.4F, 7.0F, 0.2F, {1.0F, 0.9F, 0.4F, 1.0F}, 0.0F, false);
}

void RaceVisuals::DressNameLabel(CarPlayerName& /*_label*/, Platform::GameObject& /*_crown*/, float /*_size*/) {}
void RaceVisuals::DressPositionIndicator(Platform::GameObject& /*_indicator*/) {}
void RaceVisuals::DressCannon(Platform::GameObject& /*_cannon*/) {}
void RaceVisuals::DressPodium(Platform::GameObject& /*_podium*/) {}
}  // namespace Morvel
