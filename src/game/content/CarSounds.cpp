#include "game/content/CarSounds.h"

#include <algorithm>
#include <cmath>

#include "game/content/RaceSoundClips.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "race/Player.h"
#include "race/RaceSettings.h"
#include "race/cars/CarSphereRigidBody.h"
#include "race/cars/PlayerCar.h"

namespace Morvel
{
namespace
{
using CollisionListener = SignalDelegate<const Platform::Collision*>;

constexpr float USER_ENGINE = 0.35F;
constexpr float OTHER_ENGINE = 0.18F;
constexpr float SKID = 0.22F;
constexpr float SCRAPE = 0.5F;
constexpr float BUMP_SPEED = 12.0F;     // an impact at this speed (m/s) plays the bump at full level
constexpr float MIN_BUMP_SPEED = 2.0F;  // slower touches are not heard
constexpr double BUMP_GAP = 0.12;       // one bump per car in this time: a contact bounces
constexpr double SCRAPE_HOLD = 0.12;    // a scrape lasts this long after the last contact

// Towards _target at _rate per second: loops swell and die away instead of switching.
float Approach(float _level, float _target, float _rate)
{
  const float step = std::clamp(Platform::Time::deltaTime() * _rate, 0.0F, 1.0F);
  return _level + (_target - _level) * step;
}

// Walls, poles and pendulums: whatever is not the road, a car or a ball.
bool IsSolid(const Platform::GameObject& _other)
{
  const GameSettingsFields& settings = RaceSettings::Get();
  return !_other.CompareTag(settings.TagRoad) && !_other.CompareTag(settings.TagPlayer) &&
         !_other.CompareTag(settings.TagCannonBall) && !_other.CompareTag(settings.TagSpeeder) &&
         !_other.CompareTag(settings.TagGoal);
}
}  // namespace

void CarSounds::OnEnable() { Listen(true); }

void CarSounds::OnDisable() { Listen(false); }

void CarSounds::Listen(bool _on)
{
  CarSphereRigidBody* relay = m_sphere.Get();
  if (relay == nullptr || _on == m_listening)
  {
    return;
  }
  const auto enter = CollisionListener::Bind<&CarSounds::OnContactEnter>(this);
  const auto stay = CollisionListener::Bind<&CarSounds::OnContactStay>(this);
  if (_on)
  {
    relay->OnSignalCollisionEnter.Register(enter);
    relay->OnSignalCollisionStay.Register(stay);
  }
  else
  {
    relay->OnSignalCollisionEnter.Unregister(enter);
    relay->OnSignalCollisionStay.Unregister(stay);
  }
  m_listening = _on;
}

void CarSounds::OnContactEnter(const Platform::Collision* const& _collision)
{
  if (_collision == nullptr || _collision->gameObject == nullptr || _collision->contacts.empty())
  {
    return;
  }
  const Platform::GameObject& other = *_collision->gameObject;
  const bool car = other.CompareTag(RaceSettings::Get().TagPlayer);
  if (!car && !IsSolid(other))
  {
    return;
  }
  const Platform::Vector3& normal = _collision->contacts.front().normal;
  const float impact = std::fabs(glm::dot(_collision->relativeVelocity, normal));
  const double now = Platform::Time::time();
  Platform::AudioSource* source = m_oneShots.Get();
  if (impact < MIN_BUMP_SPEED || now - m_lastBump < BUMP_GAP || source == nullptr)
  {
    return;
  }
  m_lastBump = now;
  ++m_bumps;
  // Two cars that meet both play their half of the bump; walls and poles sound lower.
  const float level = std::clamp(impact / BUMP_SPEED, 0.15F, 1.0F) * (car ? 0.6F : 0.8F);
  const float pitch = (car ? 1.0F : 0.8F) * (0.94F + 0.03F * static_cast<float>(m_bumps % 5));
  source->PlayOneShot(RaceSoundClips::BUMP, level, pitch);
}

void CarSounds::OnContactStay(const Platform::Collision* const& _collision)
{
  if (_collision == nullptr || _collision->gameObject == nullptr || _collision->contacts.empty() ||
      !IsSolid(*_collision->gameObject))
  {
    return;
  }
  const Platform::Vector3& normal = _collision->contacts.front().normal;
  // A wall pushes sideways; an obstacle the car drives over pushes up.
  if (std::fabs(normal.y) > 0.6F)
  {
    return;
  }
  const Platform::Vector3 sliding =
      _collision->relativeVelocity - normal * glm::dot(_collision->relativeVelocity, normal);
  m_scrapeTarget = std::max(m_scrapeTarget, std::clamp(glm::length(sliding) / 20.0F, 0.0F, 1.0F));
  m_lastScrape = Platform::Time::time();
}

void CarSounds::UpdateEngine(float _speed, bool _user)
{
  Platform::AudioSource* engine = m_engine.Get();
  const PlayerCar* car = m_car.Get();
  if (engine == nullptr || car == nullptr)
  {
    return;
  }
  const float share = std::clamp(_speed / std::max(1.0F, m_topSpeed), 0.0F, 1.0F);
  const bool knockedOut = car->GetStatus() == ePlayerCarStatus::Hit;
  const float pitch = (0.7F + 1.3F * share) * (knockedOut ? 0.7F : 1.0F);
  const float level = (_user ? USER_ENGINE : OTHER_ENGINE) * (0.65F + 0.35F * share) * (knockedOut ? 0.5F : 1.0F);
  if (!engine->IsPlaying())
  {
    // An engine that starts (or starts again) starts where the car is.
    engine->m_pitch = pitch;
    engine->m_volume = level;
    engine->Play();
    return;
  }
  engine->m_pitch = Approach(engine->m_pitch, pitch, 8.0F);
  engine->m_volume = Approach(engine->m_volume, level, 8.0F);
}

void CarSounds::UpdateLoops(float _speed)
{
  const PlayerCar* car = m_car.Get();
  const bool drifting = car != nullptr && car->IsDrifting() && car->IsOnGround() && _speed > 4.0F;
  const float skidTarget = drifting ? (car->IsMaxDrift() ? 1.0F : 0.7F) : 0.0F;
  m_skidLevel = Approach(m_skidLevel, skidTarget, skidTarget > m_skidLevel ? 20.0F : 8.0F);
  if (Platform::Time::time() - m_lastScrape > SCRAPE_HOLD)
  {
    m_scrapeTarget = 0.0F;
  }
  m_scrapeLevel = Approach(m_scrapeLevel, m_scrapeTarget, m_scrapeTarget > m_scrapeLevel ? 25.0F : 10.0F);
  for (auto [source, level, full] :
       {std::tuple{m_skid.Get(), m_skidLevel, SKID}, std::tuple{m_scrape.Get(), m_scrapeLevel, SCRAPE}})
  {
    if (source == nullptr)
    {
      continue;
    }
    source->m_volume = level * full;
    // Silent loops cost nothing in the mix, but one that is not needed is not kept on.
    if (level > 0.01F && !source->IsPlaying())
    {
      source->Play();
    }
    else if (level <= 0.01F && source->IsPlaying())
    {
      source->Stop(0.05F);
    }
  }
}

void CarSounds::PlayEvents()
{
  const PlayerCar* car = m_car.Get();
  Platform::AudioSource* source = m_oneShots.Get();
  if (car == nullptr || source == nullptr)
  {
    return;
  }
  if (car->IsOnSpeeder() && !m_wasOnSpeeder)
  {
    source->PlayOneShot(RaceSoundClips::BOOST, 0.8F);
  }
  m_wasOnSpeeder = car->IsOnSpeeder();
  if (car->GetStatus() == ePlayerCarStatus::Hit && m_lastStatus != ePlayerCarStatus::Hit)
  {
    source->PlayOneShot(RaceSoundClips::KNOCKED_OUT, 0.9F);
  }
  m_lastStatus = car->GetStatus();
}

void CarSounds::Update()
{
  const PlayerCar* car = m_car.Get();
  if (car == nullptr)
  {
    return;
  }
  Listen(true);
  const Platform::RigidBody* body = car->m_carRigidBody.Get();
  const float speed = body != nullptr ? glm::length(body->velocity()) : 0.0F;
  if (!m_knowsDriver && car->GetPlayer() != nullptr)
  {
    // Read once: the race manager may delete a participant in the frame before its car
    // is destroyed, so the car's player must not be read later.
    m_knowsDriver = true;
    m_userCar = car->GetPlayer()->IsUserControlled;
  }
  UpdateEngine(speed, m_userCar);
  UpdateLoops(speed);
  PlayEvents();
}
}  // namespace Morvel
