/*
 * Polls the splat's remaining time once a frame and plays one sound at this object's position for
 * each rise.
 */
#include "game/content/SplatSounds.h"

#include "game/content/RaceSoundClips.h"
#include "platform/audio/AudioSystem.h"
#include "platform/runtime/Transform.h"
#include "race/obstacles/Splat.h"

namespace Morvel
{
void SplatSounds::LateUpdate()
{
  const Splat* splat = m_splat.Get();
  if (splat == nullptr)
  {
    return;
  }
  const float timeLeft = splat->TimeLeft();
  // Time left rising from 0.4 to 3.0 means a new placement; the small tolerance ignores rounding.
  const bool placed = timeLeft > m_lastTimeLeft + 1e-4F;
  m_lastTimeLeft = timeLeft;
  if (!placed)
  {
    return;
  }
  ++m_heard;
  if (Platform::AudioSystem* audio = Platform::AudioSystem::Current())
  {
    audio->PlayAt(RaceSoundClips::SPLAT, transform().position(), 0.8F, 1.0F, {10.0F, 150.0F});
  }
}
}  // namespace Morvel
