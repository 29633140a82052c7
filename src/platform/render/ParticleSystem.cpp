/*
 * Simulates particles on the CPU and writes them out as quads of six vertices. Update passes the
 * frame time to Simulate, which ages the living particles and then, while playing, emits through
 * EmitDuring, Emit and EmitOne. Collect only reads the particles that result. Play, Stop, Clear
 * and IsAlive go through Tree to reach one system or its children as well. m_particleCount is kept
 * beside the particle vector and is what the alive and stopped queries read, so code that changes
 * the vector must refresh it.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/RenderRegistry.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

namespace Platform
{
// For two constants 2 and 6, a random value of 0.25 gives 2 + 4 * 0.25 = 3. The other modes ignore
// the random value.
float MinMaxCurve::Evaluate(float _random01) const
{
  if (mode == Mode::TwoConstants)
  {
    return constantMin + (constantMax - constantMin) * _random01;
  }
  return constant;
}

namespace
{
constexpr float GRAVITY = 9.81F;
// Floor for the loop length, so that each pass in Simulate uses up time even when duration is 0.
constexpr float MIN_DURATION = 0.001F;
// A frame longer than this many loops of a looping system only runs this many.
constexpr int MAX_LOOPS_PER_STEP = 64;
// Atomic, so systems created on different threads still get different seeds.
std::atomic<uint32_t> g_systemsMade{0};

// Made on first use and then shared by the systems without a material of their own, so a change to
// it would show in all of them.
const std::shared_ptr<Material>& DefaultParticleMaterial()
{
  static const std::shared_ptr<Material> material = []
  {
    auto made = Material::Create("Default-Particle", Vector4(1.0F), Material::eShader::Particle);
    made->SetMainTexture(Texture::RadialFalloff(32));
    return made;
  }();
  return material;
}
}  // namespace

ParticleSystem::ParticleSystem() : m_random(0x5eed0000U + g_systemsMade++) {}

// Both ends can occur: the generator's minimum maps to 0 and its maximum to 1.
float ParticleSystem::Random01()
{
  return static_cast<float>(m_random() - std::minstd_rand::min()) /
         static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
}

// Resets the cycle but leaves living particles alone, so a replay adds to those still out.
void ParticleSystem::OnPlay()
{
  m_delay = std::max(m_main.startDelay.Evaluate(Random01()), 0.0F);
  m_cycleTime = 0.0F;
  m_emitCarry = 0.0F;
  // Room for as many particles as the emission keeps alive at once, taken now rather than
  // a few at a time in the middle of play.
  const float lifetime = std::max(m_main.startLifetime.constantMax, 0.0F);
  float peak = std::max(m_emission.rateOverTime, 0.0F) * lifetime;
  for (const Burst& burst : m_emission.bursts)
  {
    // Counts how many loops' bursts can be alive together: lifetime 5 and duration 2 give
    // ceil(2.5) = 3, so a burst of 20 needs room for 60. A rate of 10 adds 50 more.
    const float overlapping = m_main.looping && m_main.duration > 0.0F ? std::ceil(lifetime / m_main.duration) : 1.0F;
    peak += static_cast<float>(std::max(burst.count, 0)) * overlapping;
  }
  const auto wanted = static_cast<size_t>(std::min(std::ceil(peak) + 1.0F, static_cast<float>(m_main.maxParticles)));
  m_particles.reserve(wanted);
}

void ParticleSystem::OnClear() { m_particles.clear(); }

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::OnEnable() { RenderRegistry::Join(*this); }

void ParticleSystem::OnDisable() { RenderRegistry::Leave(*this); }

void ParticleSystem::Simulate(float _seconds)
{
  const float step = std::max(_seconds, 0.0F);
  // Runs before emission, so new particles are not aged in the step that creates them, and runs
  // without playing too, so leftovers die out.
  AgeParticles(step);
  if (m_playing)
  {
    const float before = m_time;
    m_time += step;
    // The part of this step that lies after the start delay. With a delay of 1, before = 0.9 and a
    // step of 0.3, it is 0.2 - 0 = 0.2.
    float active = std::max(m_time - m_delay, 0.0F) - std::max(before - m_delay, 0.0F);
    const float duration = std::max(m_main.duration, MIN_DURATION);
    for (int loops = 0; active > 0.0F && m_playing && loops < MAX_LOOPS_PER_STEP; ++loops)
    {
      // Cuts the step at the end of the loop, so each emitted range lies within one loop. With
      // duration 2, m_cycleTime 1.5 and 1 second active, the ranges are 1.5 to 2 and then 0 to
      // 0.5.
      const float take = std::min(active, duration - m_cycleTime);
      EmitDuring(m_cycleTime, m_cycleTime + take);
      m_cycleTime += take;
      active -= take;
      if (m_cycleTime >= duration)
      {
        if (m_main.looping)
        {
          m_cycleTime = 0.0F;
        }
        else
        {
          m_playing = false;  // the play ends; particles out live on
          OnStop();
        }
      }
    }
  }
  m_particleCount = static_cast<int>(m_particles.size());
}

void ParticleSystem::EmitDuring(float _from, float _to)
{
  if (!m_emission.enabled)
  {
    return;
  }
  int count = 0;
  for (const Burst& burst : m_emission.bursts)
  {
    // A burst at the very start fires with the first step of the loop.
    if (burst.time >= _from && (burst.time < _to || (burst.time == 0.0F && _from == 0.0F)))
    {
      count += std::max(burst.count, 0);
    }
  }
  // Carries fractions between steps: rate 10 at 0.016 seconds adds 0.16, so the seventh step
  // reaches 1.12, emits one particle and keeps 0.12.
  m_emitCarry += std::max(m_emission.rateOverTime, 0.0F) * (_to - _from);
  // The small slack keeps float sums such as 50 x 0.2 from falling just short of 10.
  const auto owed = static_cast<int>(std::floor(m_emitCarry + 1e-4F));
  // The slack can round up a carry just below a whole number, which would leave a tiny negative
  // rest without the clamp.
  m_emitCarry = std::max(m_emitCarry - static_cast<float>(owed), 0.0F);
  Emit(count + owed);
}

void ParticleSystem::Emit(int _count)
{
  // Requests beyond maxParticles are dropped, not kept for later. The loop counts attempts, so it
  // ends even if EmitOne adds nothing.
  for (int i = 0; i < _count && static_cast<int>(m_particles.size()) < m_main.maxParticles; ++i)
  {
    EmitOne();
  }
  m_particleCount = static_cast<int>(m_particles.size());
}

void ParticleSystem::EmitOne()
{
  constexpr float PI = 3.14159265358979F;
  Vector3 start{0.0F};
  Vector3 direction = Axis::FORWARD;
  switch (m_shape.shape)
  {
    case ShapeModule::eShape::Cone:
    {
      const float around = Random01() * 2.0F * PI;
      // The square root evens out the spread over the disc, where a plain random value would crowd
      // the middle: 0.25 gives half the radius. Start and direction share the angle, so particles
      // fly away from the axis.
      const float spread = glm::radians(std::clamp(m_shape.angle, 0.0F, 90.0F)) * std::sqrt(Random01());
      const float reach = m_shape.radius * std::sqrt(Random01());
      start = {std::cos(around) * reach, std::sin(around) * reach, 0.0F};
      direction = {std::sin(spread) * std::cos(around), std::sin(spread) * std::sin(around), std::cos(spread)};
      break;
    }
    case ShapeModule::eShape::Sphere:
    {
      // A uniform z with a uniform angle covers the sphere evenly; ring is the radius at that
      // height, 0.8 for z = 0.6.
      const float z = Random01() * 2.0F - 1.0F;
      const float around = Random01() * 2.0F * PI;
      const float ring = std::sqrt(std::max(1.0F - z * z, 0.0F));
      direction = {ring * std::cos(around), ring * std::sin(around), z};
      // The cube root does for the ball's volume what the square root does for a disc: 0.125 gives
      // half the radius.
      start = direction * (m_shape.radius * std::cbrt(Random01()));
      break;
    }
    case ShapeModule::eShape::Box:
      start = (Vector3(Random01(), Random01(), Random01()) - 0.5F) * m_shape.boxSize;
      break;
  }
  Particle particle;
  particle.lifetime = m_main.startLifetime.Evaluate(Random01());
  // A particle without lifetime is never added.
  if (particle.lifetime <= 0.0F)
  {
    return;
  }
  const float speed = m_main.startSpeed.Evaluate(Random01());
  particle.size = std::max(m_main.startSize.Evaluate(Random01()), 0.0F);
  particle.color = m_main.startColor;
  if (m_main.worldSpace)
  {
    particle.position = transform().TransformPoint(start);
    particle.velocity = transform().TransformDirection(direction) * speed;
  }
  else
  {
    particle.position = start;
    particle.velocity = direction * speed;
  }
  m_particles.push_back(particle);
}

void ParticleSystem::AgeParticles(float _seconds)
{
  if (m_particles.empty())
  {
    return;
  }
  Vector3 gravity{0.0F, -GRAVITY * m_main.gravityModifier, 0.0F};
  if (!m_main.worldSpace)
  {
    // Local velocities are turned by the transform when drawn, so gravity is turned the opposite
    // way first and still pulls down in the world.
    gravity = transform().InverseTransformDirection(gravity);
  }
  for (Particle& particle : m_particles)
  {
    particle.age += _seconds;
    // Velocity changes before position, so gravity already acts in the first step: 0.1 seconds
    // from rest at full gravity gives -0.981 and a move of -0.0981.
    particle.velocity += gravity * _seconds;
    particle.position += particle.velocity * _seconds;
  }
  std::erase_if(m_particles, [](const Particle& _particle) { return _particle.age >= _particle.lifetime; });
}

void ParticleSystem::Collect(DrawList& _list) const
{
  if (m_particles.empty())
  {
    return;
  }
  const Material& material = m_material ? *m_material : *DefaultParticleMaterial();
  // World-space particles were transformed when emitted, so they need the identity here; applying
  // the transform again would move them twice.
  const Matrix4 toWorld = m_main.worldSpace ? Matrix4(1.0F) : transform().localToWorldMatrix();
  std::span<DynamicVertex> out =
      _list.AddTriangles(material, nullptr, material.color(), m_particles.size() * 6, transform().position());
  for (size_t i = 0; i < m_particles.size(); ++i)
  {
    const Particle& particle = m_particles[i];
    const Vector3 centre = Vector3(toWorld * Vector4(particle.position, 1.0F));
    if (m_renderer.renderMode == RendererModule::eRenderMode::Stretch)
    {
      // The w of 0 keeps the transform's translation out of the velocity, while the centre above
      // uses 1 to include it.
      const Vector3 velocity = Vector3(toWorld * Vector4(particle.velocity, 0.0F));
      WriteStreak(out, i * 6, _list.camera(), centre, velocity, particle);
      continue;
    }
    DrawList::WriteBillboard(out, i * 6, _list.camera(), centre, particle.size, particle.color);
  }
}

void ParticleSystem::WriteStreak(std::span<DynamicVertex> _out, size_t _at, const CameraView& _camera,
                                 const Vector3& _head, const Vector3& _velocity, const Particle& _particle) const
{
  const float speed = glm::length(_velocity);
  // Too slow to have a clear direction, and dividing by the speed could fail, so it is drawn as a
  // plain square.
  if (speed < 1e-4F)
  {
    DrawList::WriteBillboard(_out, _at, _camera, _head, _particle.size, _particle.color);
    return;
  }
  const Vector3 along = _velocity / speed;
  // At speed 10 with velocityScale 0.05, lengthScale 2 and size 0.1, the streak is 0.5 + 0.2 = 0.7
  // long, trailing behind the head.
  const Vector3 tail = _head - along * (speed * m_renderer.velocityScale + m_renderer.lengthScale * _particle.size);
  // Across the streak within the picture: square to its flight and to the line of sight.
  Vector3 across = glm::cross(along, _head - _camera.position);
  const float acrossLength = glm::length(across);
  // A particle flying straight along the line of sight gives a cross product near zero; the
  // camera's right then sets the width direction.
  across =
      acrossLength > 1e-5F ? across / acrossLength * (_particle.size * 0.5F) : _camera.right * (_particle.size * 0.5F);
  const DynamicVertex headLeft{_head - across, {0.0F, 1.0F}, _particle.color};
  const DynamicVertex headRight{_head + across, {1.0F, 1.0F}, _particle.color};
  const DynamicVertex tailRight{tail + across, {1.0F, 0.0F}, _particle.color};
  const DynamicVertex tailLeft{tail - across, {0.0F, 0.0F}, _particle.color};
  WriteQuad(&_out[_at], headLeft, headRight, tailRight, tailLeft);
}

void ParticleSystem::Awake()
{
  // A system with neither a rate nor bursts only emits when asked (a burst of sparks at a
  // hit): its room for maxParticles is taken now, when the level is built and its pools
  // are filled, rather than a few particles at a time in the middle of a race.
  if (m_emission.rateOverTime <= 0.0F && m_emission.bursts.empty())
  {
    m_particles.reserve(static_cast<size_t>(std::max(m_main.maxParticles, 0)));
  }
  if (m_main.playOnAwake)
  {
    // Starts this system alone; a child system decides by its own playOnAwake.
    Play(false);
  }
}

ParticleSystem::TreeList ParticleSystem::Tree(bool _withChildren) const
{
  TreeList tree;
  if (!_withChildren)
  {
    // The list holds non-const pointers because Play, Stop and Clear change the systems, while the
    // const IsAlive shares this function and only reads.
    tree.Add(const_cast<ParticleSystem*>(this));
    return tree;
  }
  gameObject().GetComponentsInChildren(tree, true);
  return tree;
}

void ParticleSystem::Play(bool _withChildren)
{
  Tree(_withChildren)
      .ForEach(
          [](ParticleSystem* _system)
          {
            // The flag and time are set before OnPlay, so an override sees a play that has already
            // begun at 0.
            _system->m_playing = true;
            _system->m_time = 0.0F;
            _system->OnPlay();
          });
}

void ParticleSystem::Stop(bool _withChildren)
{
  Tree(_withChildren)
      .ForEach(
          [](ParticleSystem* _system)
          {
            // Only emission ends here; Simulate goes on ageing the particles that are out.
            _system->m_playing = false;
            _system->OnStop();
          });
}

void ParticleSystem::Clear(bool _withChildren)
{
  Tree(_withChildren)
      .ForEach(
          [](ParticleSystem* _system)
          {
            // Set at once, so IsAlive does not have to wait for the next Simulate. m_playing is
            // untouched, so a playing system goes on emitting.
            _system->m_particleCount = 0;
            _system->OnClear();
          });
}

bool ParticleSystem::IsAlive(bool _withChildren) const
{
  bool alive = false;
  Tree(_withChildren)
      .ForEach([&alive](const ParticleSystem* _system)
               { alive = alive || _system->m_playing || _system->m_particleCount > 0; });
  return alive;
}
}  // namespace Platform
