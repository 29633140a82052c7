/*
 * Carries a ball from its start out of the pool to its return. Each collision refills the
 * no-contact timer; when that runs out, or a car is hit, FadeAndRelease starts a second timer over
 * which Update shrinks the ball and then releases it. FixedUpdate applies the force SetSize worked
 * out, and road contacts may leave a splat. Starting from the pool clears the launcher, so
 * SetLauncher has to come after it.
 */
#include "race/finale/CannonBall.h"

#include <algorithm>

#include "core/MathHelpers.h"
#include "core/SingletonTimeManager.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "race/finale/CannonLauncher.h"
#include "race/obstacles/SingletonSplatManager.h"

namespace Morvel
{
namespace
{
// From the contact point, lifted along its normal, a ray looks back down for the surface.
constexpr float SPLAT_RAY_LIFT = 2.0F;
// Starting 2 above the contact, the ray ends 1 beyond it, which leaves some room for a surface
// slightly below the contact point.
constexpr float SPLAT_RAY_LENGTH = 3.0F;
}  // namespace

Platform::Vector3 CannonBall::GetAdditionalForwardForce(float _size, const CannonBallSettings& _settings)
{
  return _settings.ExtraForceForwardDirection * _settings.ForwardExtraForce * _size;
}

Platform::Vector3 CannonBall::GetAdditionalForwardForce(float _size)
{
  return GetAdditionalForwardForce(_size, CannonBallSettings::Current());
}

void CannonBall::Awake()
{
  PoolableComponent::Awake();
  m_rigidBody = GetComponent<Platform::RigidBody>();
  m_settings = CannonBallSettings::Current();
}

void CannonBall::SetLauncher(CannonLauncher* _launcher) { m_launcher = _launcher; }

void CannonBall::SetSize(float _size)
{
  m_ballSize = _size;
  // The floor applies to the visible scale only; m_ballSize keeps the size as given, for the force
  // and the impact.
  transform().SetLocalScale(Platform::Vector3(std::max(_size, MIN_SCALE)));
  // The force is worked out here and kept, so settings given through Configure affect it only from
  // the next SetSize.
  m_forwardForce = GetAdditionalForwardForce(_size, m_settings);
}

void CannonBall::SetColor(const Platform::Vector4& _color)
{
  m_color = _color;
  Platform::MaterialPropertyBlock block;
  block.SetColor(COLOR_PROPERTY, _color);
  for (const Platform::Ref<Platform::MeshRenderer>& renderer : m_meshRenderers)
  {
    if (renderer)
    {
      renderer->SetPropertyBlock(block);
    }
  }
}

void CannonBall::FadeAndRelease()
{
  // A second call would refill the timer and make a half-shrunk ball jump back to full size.
  if (m_fadeAndRelease)
  {
    return;
  }
  m_fadeAndRelease = true;
  m_transformTimer = m_settings.FadeAndReleaseTimer;
}

void CannonBall::OnStartedFromPoolImpl()
{
  m_launcher.Reset();
  m_fadeAndRelease = false;
  m_noContactTimer = m_settings.NoContactTimer;
}

void CannonBall::OnRelesasedToPoolImpl()
{
  if (Platform::RigidBody* body = m_rigidBody.Get())
  {
    // Motion left in the body would otherwise carry over into the ball's next use.
    body->SetVelocity(Platform::Vector3(0.0F));
    body->SetAngularVelocity(Platform::Vector3(0.0F));
  }
  transform().SetRotation(Platform::IdentityRotation());
}

void CannonBall::FixedUpdate()
{
  if (Platform::RigidBody* body = m_rigidBody.Get())
  {
    body->AddForce(m_forwardForce, Platform::ForceMode::Force);
  }
}

void CannonBall::Update()
{
  if (!IsStatusEnabled() || IsRequestedRelease())
  {
    return;
  }
  const float dt = SingletonTimeManager::DeltaTime();
  if (!m_fadeAndRelease)
  {
    m_noContactTimer -= dt;
    if (m_noContactTimer <= 0.0F)
    {
      m_noContactTimer = 0.0F;
      FadeAndRelease();
    }
    // Shrinking begins with the next Update, even when the fade was started just now.
    return;
  }
  m_transformTimer -= dt;
  if (m_transformTimer <= 0.0F)
  {
    m_transformTimer = 0.0F;
    ReleaseToGlobalPool(0.0F, true);
  }
  // With 0.5 s left of a 2 s fade the factor is 0.25, so a ball of size 3 is drawn at 0.75. A fade
  // time of 0 skips the division and gives 0, which the minimum scale then lifts.
  const float fade = m_settings.FadeAndReleaseTimer > 0.0F ? m_transformTimer / m_settings.FadeAndReleaseTimer : 0.0F;
  transform().SetLocalScale(Platform::Vector3(std::max(m_ballSize * fade, MIN_SCALE)));
}

void CannonBall::OnCollisionEnter(const Platform::Collision& _collision)
{
  // Refilled ahead of the checks below, so that any collision counts as contact, whatever was hit.
  m_noContactTimer = m_settings.NoContactTimer;
  if (_collision.gameObject == nullptr)
  {
    return;
  }
  const bool onRoad = (m_settings.RoadLayerMask & Platform::Physics::LayerBit(_collision.gameObject->GetLayer())) != 0;
  if (!onRoad)
  {
    // The fading flag is tested before FadeAndRelease sets it, so a ball reports one car hit at
    // most, and none once it is shrinking. Objects on a road layer never get here, whatever their
    // tag.
    if (_collision.gameObject->CompareTag(m_settings.TagPlayer) && !m_fadeAndRelease)
    {
      FadeAndRelease();
      if (CannonLauncher* launcher = m_launcher.Get())
      {
        launcher->RegisterCarHit();
      }
    }
    return;
  }
  OnRoadContact(_collision);
}

void CannonBall::OnRoadContact(const Platform::Collision& _collision)
{
  // The probability is drawn first, so most of the cost below is spared for contacts that are not
  // to leave a splat.
  if (!MathHelpers::GetRandomProbability(m_settings.SplatProbability) || _collision.contacts.empty())
  {
    return;
  }
  const float step = SingletonTimeManager::FixedDeltaTime();
  if (step <= 0.0F || m_ballSize <= 0.0F)
  {
    return;
  }
  // Impulse over step time is the average force of the contact, here taken per unit of ball size:
  // an impulse of 6 in 0.02 s on a ball of size 2 gives 150. The check above keeps both divisors
  // positive.
  const float impact = glm::length(_collision.impulse) / step / m_ballSize;
  if (impact < m_settings.MinImpactForceForSplat)
  {
    return;
  }
  const Platform::ContactPoint& contact = _collision.contacts.front();
  Platform::RaycastHit hit;
  if (!Platform::Physics::Raycast(contact.point + contact.normal * SPLAT_RAY_LIFT, -contact.normal, hit,
                                  SPLAT_RAY_LENGTH, m_settings.SplatCollisionLayerMask))
  {
    return;
  }
  if (SingletonSplatManager* splats = SingletonSplatManager::Get(false))
  {
    // The current scale is used instead of m_ballSize, so a fading ball leaves a smaller splat. An
    // impact of 150 against a minimum of 100 at scale 2 gives 1.5 x 2 = 3.
    splats->CreateSplat(m_color, hit.point, hit.normal, SplatScaleFor(impact) * transform().localScale().x);
  }
}

float CannonBall::SplatScaleFor(float _impact) const
{
  // With no minimum set the impact itself is the factor (the ratio would be infinite).
  const float minimum = m_settings.MinImpactForceForSplat;
  // Weaker impacts have already been turned away, so with a positive minimum the ratio is at least
  // 1.
  return minimum > 0.0F ? _impact / minimum : _impact;
}
}  // namespace Morvel
