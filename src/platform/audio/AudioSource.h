#pragma once
// AudioSource: a sound that belongs to an object: its clip (by resource path), volume,
// pitch, whether it loops, whether it plays as soon as it is enabled, and, when it is
// spatial, how it fades with distance. While it plays the AudioSystem places it where
// its object is, relative to the listener, every frame; volume and pitch may change at
// any time (an engine follows its car's speed).
//
// One-shots played through a source sound at the source and follow it too. Disabling the
// source (or its object, or returning it to a pool) stops everything it plays.

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSpatialization.h"
#include "platform/audio/eAudioGroup.h"
#include "platform/runtime/Component.h"

namespace Platform
{
class AudioSystem;

class AudioSource : public Component
{
 public:
  std::string m_clip;
  eAudioGroup m_group = eAudioGroup::Effects;
  float m_volume = 1.0F;
  float m_pitch = 1.0F;
  bool m_loop = false;
  bool m_playOnEnable = false;
  bool m_spatial = true;
  AudioRolloff m_rolloff;

  void Play();
  void Stop(float _fadeSeconds = 0.0F);
  bool IsPlaying() const;
  void PlayOneShot(std::string_view _clip, float _volumeScale = 1.0F, float _pitch = 1.0F);

  void OnEnable() override;
  void OnDisable() override;

  // Called by the system each frame, under the mix lock.
  void Apply(AudioMixer& _mixer, const AudioListenerPose* _listener);

 private:
  SpatialGain LevelFor(const AudioListenerPose* _listener) const;

  AudioVoiceId m_voice = NO_VOICE;
  struct OneShot
  {
    AudioVoiceId voice;
    float volumeScale;
  };
  std::vector<OneShot> m_oneShots;
};
}  // namespace Platform
