#pragma once
// AudioSystem: the EngineSystem that sounds the game. It owns the device, the mixer, the
// clip library, the registry of AudioSources and AudioListeners, the music, and the
// groups' volumes. At the end of every frame it places every playing source relative to
// the listener (loudness and side, see AudioSpatialization) and, when the game paces the
// sound (headless), renders the frame's length of samples and queues them.
//
// Sounds are started by components: an AudioSource for sounds that belong to an object
// and follow it (an engine, a skid), PlayAt for a sound left where something happened
// (a shot, a splat), Play2D for sounds without a place (beeps, clicks), PlayMusic for the
// music, which cross-fades from the piece that played before.
//
// The mixer is shared with the audio thread: every call here takes the mix lock for a
// moment; sources are updated under one lock per frame. Sound never feeds back into the
// game: nothing here draws from the game's random source or touches the simulation.
// With no device at all, every call is accepted and nothing is heard.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSpatialization.h"
#include "platform/audio/eAudioGroup.h"
#include "platform/runtime/EngineSystem.h"

namespace Platform
{
class AudioSource;
class AudioListener;

class AudioSystem final : public EngineSystem
{
 public:
  // Opens the device at once (see AudioDevice for what happens without one).
  explicit AudioSystem(const AudioDeviceSettings& _settings);
  ~AudioSystem() override;
  // The current engine's audio system, or none.
  static AudioSystem* Current();

  void OnFrameEnd() override;

  // The clip at a resource path, or none (missing or broken: reported once). None
  // without a device: nothing could play it.
  std::shared_ptr<const AudioClip> Clip(std::string_view _path);
  // Starts decoding these clips off the game's thread (see AudioClipLibrary::Preload);
  // nothing without a device.
  void Preload(const std::vector<std::string_view>& _paths);
  AudioClipLibrary& clips() { return m_library; }

  // A sound left at _position in the world, heard from the listener as it moves.
  AudioVoiceId PlayAt(std::string_view _clip, const Vector3& _position, float _volume = 1.0F, float _pitch = 1.0F,
                      const AudioRolloff& _rolloff = {}, eAudioGroup _group = eAudioGroup::Effects);
  // A sound without a place, centred.
  AudioVoiceId Play2D(std::string_view _clip, float _volume = 1.0F, float _pitch = 1.0F,
                      eAudioGroup _group = eAudioGroup::Effects);
  void Stop(AudioVoiceId _voice, float _fadeSeconds = 0.0F);
  bool IsPlaying(AudioVoiceId _voice) const;

  // Loops _clip in the music group; the piece playing before fades out over
  // _fadeSeconds while this one fades in. Asking for the piece already playing does
  // nothing.
  void PlayMusic(std::string_view _clip, float _fadeSeconds);
  void StopMusic(float _fadeSeconds);
  const std::string& music() const { return m_musicClip; }

  void SetGroupVolume(eAudioGroup _group, float _volume);
  float GroupVolume(eAudioGroup _group) const;
  // A paused group's voices hold still until it goes on (see AudioMixer).
  void SetGroupPaused(eAudioGroup _group, bool _paused);
  bool GroupPaused(eAudioGroup _group) const;
  void SetMuted(bool _muted);
  bool muted() const { return m_muted; }

  void Join(AudioSource& _source);
  void Leave(AudioSource& _source);
  void Join(AudioListener& _listener);
  void Leave(AudioListener& _listener);
  // Where the sound is heard from: the most recently enabled listener; none when the
  // scene has none (sounds in the world are then not heard).
  const AudioListener* listener() const { return m_listeners.empty() ? nullptr : m_listeners.back(); }
  AudioListenerPose ListenerPose() const;

  // The mixer under the mix lock, for the sources.
  template <class F>
  auto WithMixer(F&& _use)
  {
    std::lock_guard<std::mutex> lock(m_mixLock);
    return _use(m_mixer);
  }

  AudioDevice& device() { return m_device; }
  const AudioDevice& device() const { return m_device; }
  // Renders on the calling thread (benchmarks; tests that read the mix directly).
  void Render(int16_t* _out, int _frames);
  int activeVoices() const;
  // Frames rendered for the device's queue since the first frame (GameClock pacing).
  uint64_t queuedFrames() const { return m_framesQueued; }

 private:
  struct PlacedVoice
  {
    AudioVoiceId voice;
    Vector3 position;
    float volume;
    AudioRolloff rolloff;
  };

  void Seed();
  void UpdateVoices();
  void QueueElapsed();
  // What the device is given when nobody hears it: silence, the voices moved on.
  void Skip(int16_t* _out, int _frames);

  AudioDevice m_device;
  AudioMixer m_mixer;
  mutable std::mutex m_mixLock;
  AudioClipLibrary m_library;
  std::vector<AudioSource*> m_sources;
  std::vector<AudioListener*> m_listeners;
  std::vector<PlacedVoice> m_placed;
  AudioVoiceId m_musicVoice = NO_VOICE;
  std::string m_musicClip;
  bool m_muted = false;
  bool m_seeded = false;
  bool m_paceStarted = false;
  double m_paceOrigin = 0.0;
  uint64_t m_framesQueued = 0;
  std::atomic<bool> m_unheard{false};
  std::vector<int16_t> m_scratch;
};
}  // namespace Platform
