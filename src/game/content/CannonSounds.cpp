#include "game/content/CannonSounds.h"

#include "game/content/RaceSoundClips.h"
#include "platform/audio/AudioSystem.h"
#include "race/finale/CannonLauncher.h"

namespace Morvel
{
void CannonSounds::LateUpdate()
{
  const CannonLauncher* cannon = m_cannon.Get();
  if (cannon == nullptr || cannon->NumShots() == m_shotsHeard)
  {
    return;
  }
  // A new level's cannon counts from zero again.
  const bool fired = cannon->NumShots() > m_shotsHeard;
  m_shotsHeard = cannon->NumShots();
  Platform::AudioSystem* audio = Platform::AudioSystem::Current();
  if (!fired || audio == nullptr)
  {
    return;
  }
  // Heard all the way up the hill (the road is some 300 m long): the cannon is the
  // loudest thing in the race and the threat every driver listens for.
  const Platform::AudioRolloff rolloff{120.0F, 800.0F};
  const Platform::Vector3 muzzle = cannon->PredictedPosition(0.0F);
  audio->PlayAt(RaceSoundClips::CANNON_SHOT, muzzle, m_volume, 1.0F, rolloff);
}
}  // namespace Morvel
