/*
 * Shows sparks or a puff where a car's sphere touches something. While enabled it listens to the
 * sphere's enter and stay signals, and both lead to OnContact, which sorts the touch by the other
 * object's tag and hands the point to Sparks or Puff. Burst then borrows the effect from the
 * global pool and books its return at once, so nothing here keeps track of running effects.
 */
#include "game/content/ContactEffects.h"

#include <algorithm>
#include <cmath>

#include "core/GlobalPool.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "race/RaceSettings.h"
#include "race/cars/CarSphereRigidBody.h"

namespace Morvel
{
namespace
{
using Listener = SignalDelegate<const Platform::Collision*>;

// An effect from its pool at _at, its particles cleared and _count emitted, given back
// after _seconds; none when the pool has none (a level built without effects).
void Burst(const char* _pool, const Platform::Vector3& _at, int _count, float _seconds)
{
  GlobalPool* pool = GlobalPool::TryGet();
  if (pool == nullptr || pool->GetOriginalTemplate(_pool) == nullptr)
  {
    return;
  }
  auto* effect = pool->TryGetInstance<PoolableComponent>(_pool, _at, Platform::IdentityRotation(), nullptr);
  if (effect == nullptr)
  {
    return;
  }
  if (auto* particles = effect->GetComponent<Platform::ParticleSystem>())
  {
    // A pooled effect may still carry particles from its last use, which would show up at the new
    // place.
    particles->Clear(false);
    particles->Emit(_count);
  }
  effect->ReleaseToGlobalPool(_seconds, true);
}
}  // namespace

int ContactEffects::SparksFor(float _impulse)
{
  // Written as a negated >= so that a NaN impulse gives 0 too; a plain < would let it through to
  // lround.
  if (!(_impulse >= LEAST_IMPULSE))
  {
    return 0;
  }
  const auto count = static_cast<int>(std::lround(_impulse / IMPULSE_PER_SPARK));
  // An impulse that passed the threshold gives at least FEWEST_SPARKS, even where the division
  // rounds to less.
  return std::clamp(count, FEWEST_SPARKS, MOST_SPARKS);
}

void ContactEffects::OnEnable()
{
  if (CarSphereRigidBody* sphere = m_sphere.Get())
  {
    sphere->OnSignalCollisionEnter.Register(Listener::Bind<&ContactEffects::OnEnter>(this));
    sphere->OnSignalCollisionStay.Register(Listener::Bind<&ContactEffects::OnStay>(this));
  }
}

void ContactEffects::OnDisable()
{
  if (CarSphereRigidBody* sphere = m_sphere.Get())
  {
    // Bound to the same method and object as in OnEnable, so that the delegates match the
    // registered ones.
    sphere->OnSignalCollisionEnter.Unregister(Listener::Bind<&ContactEffects::OnEnter>(this));
    sphere->OnSignalCollisionStay.Unregister(Listener::Bind<&ContactEffects::OnStay>(this));
  }
}

void ContactEffects::OnEnter(const Platform::Collision* const& _collision) { OnContact(_collision, true); }

void ContactEffects::OnStay(const Platform::Collision* const& _collision) { OnContact(_collision, false); }

void ContactEffects::OnContact(const Platform::Collision* _collision, bool _first)
{
  if (_collision == nullptr || _collision->gameObject == nullptr || _collision->contacts.empty())
  {
    return;
  }
  const GameSettingsFields& settings = RaceSettings::Get();
  const Platform::GameObject& other = *_collision->gameObject;
  const Platform::Vector3 at = _collision->contacts.front().point;
  if (other.CompareTag(settings.TagCannonBall))
  {
    // The first touch of a ball only: it rests against the car for a step or two after.
    if (_first)
    {
      Puff(at);
    }
    // Leaves on later touches as well, so a ball never goes on to make sparks.
    return;
  }
  const bool scrapes = !other.CompareTag(settings.TagRoad) && !other.CompareTag(settings.TagSpeeder) &&
                       !other.CompareTag(settings.TagGoal) && !other.CompareTag(settings.TagDestroy);
  const double now = Platform::Time::time();
  // One clock serves enter and stay alike, so touching several things at once does not multiply
  // the sparks.
  if (!scrapes || now - m_lastSparks < SECONDS_BETWEEN)
  {
    return;
  }
  const int count = SparksFor(glm::length(_collision->impulse));
  if (count > 0)
  {
    // The wait starts only when sparks are thrown: a touch too weak for them does not hold back a
    // harder one in the next step.
    m_lastSparks = now;
    Sparks(at, count);
  }
}

void ContactEffects::Sparks(const Platform::Vector3& _at, int _count)
{
  Burst(SPARKS_POOL, _at, _count, SPARKS_SECONDS);
}

void ContactEffects::Puff(const Platform::Vector3& _at) { Burst(PUFF_POOL, _at, 28, PUFF_SECONDS); }
}  // namespace Morvel
