/*
 * Turns an object's sound settings into mixer voices. Play and PlayOneShot look up the clip, work
 * out the level for the current listener and start a voice inside WithMixer, keeping its id. Apply
 * then refreshes the level of those voices and forgets the ids the mixer reports as ended. With no
 * current AudioSystem nothing is played.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/runtime/Transform.h"

namespace Platform
{
SpatialGain AudioSource::LevelFor(const AudioListenerPose* _listener) const
{
  if (!m_spatial)
  {
    return {1.0F, 0.0F};
  }
  // With no listener a spatial sound gets gain 0 but still starts, so it keeps time and can be
  // heard once a listener appears.
  if (_listener == nullptr)
  {
    return {0.0F, 0.0F};
  }
  return AudioSpatialization::Compute(*_listener, transform().position(), m_rolloff);
}

void AudioSource::Play()
{
  AudioSystem* system = AudioSystem::Current();
  if (system == nullptr || !IsActiveAndEnabled())
  {
    return;
  }
  const std::shared_ptr<const AudioClip> clip = system->Clip(m_clip);
  const AudioListenerPose pose = system->ListenerPose();
  // The pose alone does not show whether a listener exists, so a null pointer carries that to
  // LevelFor.
  const AudioListenerPose* listener = system->listener() != nullptr ? &pose : nullptr;
  const SpatialGain level = LevelFor(listener);
  system->WithMixer(
      [&](AudioMixer& _mixer)
      {
        // The old voice ends first, which frees its slot for the new one. If Play refuses, m_voice
        // becomes NO_VOICE and the source reads as not playing.
        _mixer.Stop(m_voice);
        m_voice = _mixer.Play({clip, m_group, m_volume * level.gain, level.pan, m_pitch, m_loop, 0.0F});
      });
}

void AudioSource::Stop(float _fadeSeconds)
{
  if (AudioSystem* system = AudioSystem::Current())
  {
    system->WithMixer([&](AudioMixer& _mixer) { _mixer.Stop(m_voice, _fadeSeconds); });
  }
  // The id is dropped even while the voice fades, so IsPlaying turns false at once and Apply no
  // longer updates that voice.
  m_voice = NO_VOICE;
}

bool AudioSource::IsPlaying() const
{
  const AudioSystem* system = AudioSystem::Current();
  return system != nullptr && system->IsPlaying(m_voice);
}

void AudioSource::PlayOneShot(std::string_view _clip, float _volumeScale, float _pitch)
{
  AudioSystem* system = AudioSystem::Current();
  if (system == nullptr || !IsActiveAndEnabled())
  {
    return;
  }
  const std::shared_ptr<const AudioClip> clip = system->Clip(_clip);
  const AudioListenerPose pose = system->ListenerPose();
  const SpatialGain level = LevelFor(system->listener() != nullptr ? &pose : nullptr);
  system->WithMixer(
      [&](AudioMixer& _mixer)
      {
        // The pitch is the caller's and stays fixed: Apply refreshes only the level of one-shots.
        // They never loop, so they end by themselves.
        const AudioVoiceId voice =
            _mixer.Play({clip, m_group, m_volume * _volumeScale * level.gain, level.pan, _pitch, false, 0.0F});
        if (voice != NO_VOICE)
        {
          m_oneShots.push_back({voice, _volumeScale});
        }
      });
}

void AudioSource::OnEnable()
{
  if (AudioSystem* system = AudioSystem::Current())
  {
    system->Join(*this);
  }
  if (m_playOnEnable)
  {
    Play();
  }
}

void AudioSource::OnDisable()
{
  if (AudioSystem* system = AudioSystem::Current())
  {
    system->WithMixer(
        [&](AudioMixer& _mixer)
        {
          _mixer.Stop(m_voice, 0.0F);
          for (const OneShot& shot : m_oneShots)
          {
            _mixer.Stop(shot.voice, 0.0F);
          }
        });
    system->Leave(*this);
  }
  // Cleared even without a system, so no old id is left for the next enable.
  m_voice = NO_VOICE;
  m_oneShots.clear();
}

void AudioSource::Apply(AudioMixer& _mixer, const AudioListenerPose* _listener)
{
  const SpatialGain level = LevelFor(_listener);
  if (m_voice != NO_VOICE)
  {
    // False means that the voice has ended, so the id is dropped.
    if (_mixer.SetLevel(m_voice, m_volume * level.gain, level.pan))
    {
      _mixer.SetPitch(m_voice, m_pitch);
    }
    else
    {
      m_voice = NO_VOICE;
    }
  }
  // The predicate does two jobs: it updates each one-shot that still sounds and removes those that
  // have ended.
  std::erase_if(m_oneShots, [&](const OneShot& _shot)
                { return !_mixer.SetLevel(_shot.voice, m_volume * _shot.volumeScale * level.gain, level.pan); });
}
}  // namespace Platform
