/*
 * Asks for the music once, at Start; without an audio system nothing happens.
 */
#include "game/content/MusicCue.h"

#include "platform/audio/AudioSystem.h"

namespace Morvel
{
void MusicCue::Start()
{
  if (Platform::AudioSystem* audio = Platform::AudioSystem::Current())
  {
    audio->PlayMusic(m_clip, m_fadeSeconds);
  }
}
}  // namespace Morvel
