/*
 * Compares the launcher's running count with the count already heard, plays a whistle when it has
 * grown, and queues a bang for m_burstDelay later. The queue holds game times, so bangs wait while
 * game time stands still.
 */
#include "game/content/FireworkSounds.h"

#include <algorithm>

#include "game/content/RaceSoundClips.h"
#include "platform/audio/AudioSystem.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "race/finale/FireworksLauncher.h"

namespace Morvel
{
void FireworkSounds::LateUpdate()
{
  const FireworksLauncher* launcher = m_launcher.Get();
  Platform::AudioSystem* audio = Platform::AudioSystem::Current();
  if (launcher == nullptr)
  {
    return;
  }
  const double now = Platform::Time::time();
  const Platform::Vector3 at = transform().position();
  const Platform::AudioRolloff rolloff{20.0F, 250.0F};
  if (launcher->NumLaunched() > m_launchesHeard)
  {
    m_launchesHeard = launcher->NumLaunched();
    m_pendingBursts.push_back(now + m_burstDelay);
    if (audio != nullptr)
    {
      audio->PlayAt(RaceSoundClips::FIREWORK_LAUNCH, at, 0.6F, 1.0F, rolloff);
    }
  }
  // Times still to come move to the front and due ones to the back, ready to be erased together;
  // their order does not matter.
  const auto due =
      std::partition(m_pendingBursts.begin(), m_pendingBursts.end(), [&](double _time) { return _time > now; });
  for (auto it = due; it != m_pendingBursts.end() && audio != nullptr; ++it)
  {
    audio->PlayAt(RaceSoundClips::FIREWORK_BURST, at + Platform::Vector3(0.0F, 12.0F, 0.0F), 0.8F, 1.0F, rolloff);
  }
  // Due bangs are dropped even without an audio system, so they cannot sound late.
  m_pendingBursts.erase(due, m_pendingBursts.end());
}
}  // namespace Morvel
