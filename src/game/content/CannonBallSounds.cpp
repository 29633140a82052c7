/*
 * Plays an impact sound at the first contact point when the hit is hard enough and the last one is
 * at least 0.1 s old.
 */
#include "game/content/CannonBallSounds.h"

#include <algorithm>
#include <cmath>

#include "game/content/RaceSoundClips.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/Collision.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"

namespace Morvel
{
void CannonBallSounds::OnCollisionEnter(const Platform::Collision& _collision)
{
  if (_collision.contacts.empty())
  {
    return;
  }
  // Only the speed into the surface counts, so a ball rolling fast along the road measures close
  // to zero.
  const float impact = std::fabs(glm::dot(_collision.relativeVelocity, _collision.contacts.front().normal));
  const double now = Platform::Time::time();
  if (impact < m_minSpeed || now - m_lastImpact < 0.1)
  {
    return;
  }
  m_lastImpact = now;
  ++m_impacts;
  if (Platform::AudioSystem* audio = Platform::AudioSystem::Current())
  {
    // With the default 25, a hit at 10 m/s plays at 0.4; those under 5 m/s are held at 0.2.
    const float level = std::clamp(impact / m_fullSpeed, 0.2F, 1.0F);
    audio->PlayAt(RaceSoundClips::BALL_IMPACT, _collision.contacts.front().point, level, 1.0F, {10.0F, 160.0F});
  }
}
}  // namespace Morvel
