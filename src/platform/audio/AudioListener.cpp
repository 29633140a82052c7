/*
 * Enabling joins the listener to the current AudioSystem and disabling leaves it; with no system,
 * both do nothing.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace Platform
{
void AudioListener::OnEnable()
{
  if (AudioSystem* system = AudioSystem::Current())
  {
    system->Join(*this);
  }
}

void AudioListener::OnDisable()
{
  if (AudioSystem* system = AudioSystem::Current())
  {
    system->Leave(*this);
  }
}
}  // namespace Platform
