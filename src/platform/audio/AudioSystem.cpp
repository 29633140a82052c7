/*
 * Runs the game's sound on two sides of one lock: the game's calls start, place and stop voices,
 * while the device's callback pulls samples from the same mixer. OnFrameEnd sets the levels of
 * sources and placed sounds from the listener's pose and, under GameClock pacing, then queues
 * samples for the time that has passed. The lists of sources and listeners change without the
 * lock, so joining and leaving belong on the thread that runs OnFrameEnd.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioFormat.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"

namespace Platform
{
AudioSystem::AudioSystem(const AudioDeviceSettings& _settings)
    : m_mixer(AudioFormat::SAMPLE_RATE),
      m_library([this](std::string_view _bytes, std::string& _error) { return m_device.Decode(_bytes, _error); },
                &AudioClipCache::Shared())
{
  m_device.Open(_settings,
                [this](int16_t* _out, int _frames)
                {
                  // The device may call this before the constructor has stored the flag; until
                  // then it reads false and the sound is mixed in full. Relaxed order is enough,
                  // since the flag guards no other data.
                  if (m_unheard.load(std::memory_order_relaxed))
                  {
                    Skip(_out, _frames);
                  }
                  else
                  {
                    Render(_out, _frames);
                  }
                });
  // Nobody hears the dummy driver: mixing for it would be the whole cost of the sound in
  // a headless run, so its voices only move on in time.
  m_unheard.store(m_device.silent(), std::memory_order_relaxed);
}

AudioSystem::~AudioSystem()
{
  // The preloading decodes through the device, and the audio thread reads the mixer: both
  // stop before what they use goes.
  m_library.StopPreloading();
  m_device.Close();
}

AudioSystem* AudioSystem::Current()
{
  Engine* engine = Engine::TryCurrent();
  return engine != nullptr ? engine->GetSystem<AudioSystem>() : nullptr;
}

std::shared_ptr<const AudioClip> AudioSystem::Clip(std::string_view _path)
{
  if (!m_device.isOpen() || _path.empty())
  {
    return nullptr;
  }
  return m_library.Load(_path);
}

void AudioSystem::Preload(const std::vector<std::string_view>& _paths)
{
  if (m_device.isOpen())
  {
    m_library.Preload(_paths);
  }
}

AudioVoiceId AudioSystem::PlayAt(std::string_view _clip, const Vector3& _position, float _volume, float _pitch,
                                 const AudioRolloff& _rolloff, eAudioGroup _group)
{
  // Fetched before the lock is taken, so a clip that still has to be decoded does not hold up the
  // audio thread.
  const std::shared_ptr<const AudioClip> clip = Clip(_clip);
  if (!clip)
  {
    return NO_VOICE;
  }
  // Without a listener the voice starts at gain 0 instead of being refused, so UpdateVoices can
  // raise it once a listener joins.
  const SpatialGain level = listener() != nullptr ? AudioSpatialization::Compute(ListenerPose(), _position, _rolloff)
                                                  : SpatialGain{0.0F, 0.0F};
  std::lock_guard<std::mutex> lock(m_mixLock);
  const AudioVoiceId voice = m_mixer.Play({clip, _group, _volume * level.gain, level.pan, _pitch, false, 0.0F});
  if (voice != NO_VOICE)
  {
    // Keeps the volume asked for, not the one first heard, because UpdateVoices multiplies it by a
    // new gain each frame: 0.8 at gain 0.5 starts at 0.4 and reaches 0.8 at gain 1. Storing 0.4
    // would apply the distance twice.
    m_placed.push_back({voice, _position, _volume, _rolloff});
  }
  return voice;
}

AudioVoiceId AudioSystem::Play2D(std::string_view _clip, float _volume, float _pitch, eAudioGroup _group)
{
  const std::shared_ptr<const AudioClip> clip = Clip(_clip);
  if (!clip)
  {
    return NO_VOICE;
  }
  std::lock_guard<std::mutex> lock(m_mixLock);
  return m_mixer.Play({clip, _group, _volume, 0.0F, _pitch, false, 0.0F});
}

void AudioSystem::Stop(AudioVoiceId _voice, float _fadeSeconds)
{
  std::lock_guard<std::mutex> lock(m_mixLock);
  m_mixer.Stop(_voice, _fadeSeconds);
}

bool AudioSystem::IsPlaying(AudioVoiceId _voice) const
{
  std::lock_guard<std::mutex> lock(m_mixLock);
  return m_mixer.IsPlaying(_voice);
}

void AudioSystem::PlayMusic(std::string_view _clip, float _fadeSeconds)
{
  if (_clip == m_musicClip)
  {
    return;
  }
  const std::shared_ptr<const AudioClip> clip = Clip(_clip);
  std::lock_guard<std::mutex> lock(m_mixLock);
  // Stopping and starting share one lock, so the audio thread cannot mix a buffer between them,
  // with the old piece fading and the new one absent.
  m_mixer.Stop(m_musicVoice, _fadeSeconds);
  m_musicClip = std::string(_clip);
  m_musicVoice = m_mixer.Play({clip, eAudioGroup::Music, 1.0F, 0.0F, 1.0F, true, _fadeSeconds});
}

void AudioSystem::StopMusic(float _fadeSeconds)
{
  std::lock_guard<std::mutex> lock(m_mixLock);
  m_mixer.Stop(m_musicVoice, _fadeSeconds);
  m_musicVoice = NO_VOICE;
  // With the name cleared, PlayMusic can start the same piece again, even during its fade-out.
  m_musicClip.clear();
}

void AudioSystem::SetGroupVolume(eAudioGroup _group, float _volume)
{
  std::lock_guard<std::mutex> lock(m_mixLock);
  m_mixer.SetGroupVolume(_group, _volume);
}

float AudioSystem::GroupVolume(eAudioGroup _group) const
{
  std::lock_guard<std::mutex> lock(m_mixLock);
  return m_mixer.GroupVolume(_group);
}

void AudioSystem::SetGroupPaused(eAudioGroup _group, bool _paused)
{
  std::lock_guard<std::mutex> lock(m_mixLock);
  m_mixer.SetGroupPaused(_group, _paused);
}

bool AudioSystem::GroupPaused(eAudioGroup _group) const
{
  std::lock_guard<std::mutex> lock(m_mixLock);
  return m_mixer.GroupPaused(_group);
}

void AudioSystem::SetMuted(bool _muted)
{
  std::lock_guard<std::mutex> lock(m_mixLock);
  m_muted = _muted;
  m_mixer.SetMasterVolume(_muted ? 0.0F : 1.0F);
}

void AudioSystem::Join(AudioSource& _source)
{
  // Seed can meet a source that has already joined; a second entry would run its Apply twice a
  // frame.
  if (std::find(m_sources.begin(), m_sources.end(), &_source) == m_sources.end())
  {
    m_sources.push_back(&_source);
  }
}

void AudioSystem::Leave(AudioSource& _source) { std::erase(m_sources, &_source); }

void AudioSystem::Join(AudioListener& _listener)
{
  // Moves a listener already listed to the back, where listener() looks: with A, B in the list,
  // joining A again gives B, A. When A leaves, B takes over.
  std::erase(m_listeners, &_listener);
  m_listeners.push_back(&_listener);
}

void AudioSystem::Leave(AudioListener& _listener) { std::erase(m_listeners, &_listener); }

AudioListenerPose AudioSystem::ListenerPose() const
{
  const AudioListener* current = listener();
  if (current == nullptr)
  {
    return {};
  }
  return {current->transform().position(), current->transform().right()};
}

void AudioSystem::Seed()
{
  // Sources and listeners enabled before this system existed join on its first frame.
  m_seeded = true;
  Engine* engine = Engine::TryCurrent();
  if (engine == nullptr)
  {
    return;
  }
  for (AudioListener* found : engine->FindObjectsOfType<AudioListener>())
  {
    if (found->IsActiveAndEnabled() && std::find(m_listeners.begin(), m_listeners.end(), found) == m_listeners.end())
    {
      // Goes to the front, so that a listener which joined by itself stays current at the back.
      m_listeners.insert(m_listeners.begin(), found);
    }
  }
  for (AudioSource* found : engine->FindObjectsOfType<AudioSource>())
  {
    if (found->IsActiveAndEnabled())
    {
      Join(*found);
    }
  }
}

void AudioSystem::UpdateVoices()
{
  const AudioListenerPose pose = ListenerPose();
  const AudioListenerPose* heard = listener() != nullptr ? &pose : nullptr;
  std::lock_guard<std::mutex> lock(m_mixLock);
  for (AudioSource* source : m_sources)
  {
    // Apply gets the mixer directly because the lock is already held: std::mutex is not recursive,
    // so a source must not call WithMixer from here. Nor may it join or leave, which would change
    // the list being walked.
    source->Apply(m_mixer, heard);
  }
  std::erase_if(m_placed,
                [&](const PlacedVoice& _placed)
                {
                  const SpatialGain level = heard != nullptr
                                                ? AudioSpatialization::Compute(pose, _placed.position, _placed.rolloff)
                                                : SpatialGain{0.0F, 0.0F};
                  return !m_mixer.SetLevel(_placed.voice, _placed.volume * level.gain, level.pan);
                });
}

void AudioSystem::QueueElapsed()
{
  // The samples of the time the game has advanced since the first frame heard, rounded
  // on the running total so that no fraction of a sample is lost from frame to frame.
  const double now = Time::unscaledTime();
  if (!m_paceStarted)
  {
    m_paceStarted = true;
    // Set back by one frame, so that the first frame's own length counts as due.
    m_paceOrigin = now - static_cast<double>(Time::unscaledDeltaTime());
  }
  // If the rate were 44100, frames of 1/144 s would last 306.25 samples: the totals round to 306,
  // 613, 919 and 1225, giving frames of 306, 307, 306 and 306. Rounding each frame alone would
  // lose one sample in four frames.
  const auto due = static_cast<uint64_t>(std::llround(std::max(0.0, now - m_paceOrigin) * AudioFormat::SAMPLE_RATE));
  if (due <= m_framesQueued)
  {
    return;
  }
  const auto frames = static_cast<int>(due - m_framesQueued);
  m_framesQueued = due;
  if (m_unheard.load(std::memory_order_relaxed))
  {
    std::lock_guard<std::mutex> lock(m_mixLock);
    m_mixer.Skip(frames);
    return;
  }
  m_scratch.resize(static_cast<size_t>(frames) * AudioFormat::CHANNELS);
  Render(m_scratch.data(), frames);
  m_device.Queue(m_scratch.data(), frames);
}

void AudioSystem::OnFrameEnd()
{
  if (!m_seeded)
  {
    Seed();
  }
  // Levels come first, so that the samples queued below are mixed with this frame's positions.
  UpdateVoices();
  if (m_device.isOpen() && m_device.settings().pacing == eAudioPacing::GameClock)
  {
    QueueElapsed();
  }
}

void AudioSystem::Render(int16_t* _out, int _frames)
{
  std::lock_guard<std::mutex> lock(m_mixLock);
  m_mixer.Render(_out, _frames);
}

void AudioSystem::Skip(int16_t* _out, int _frames)
{
  {
    std::lock_guard<std::mutex> lock(m_mixLock);
    m_mixer.Skip(_frames);
  }
  // A negative count is raised to 0 first; cast to size_t as it is, it would become a huge length.
  std::fill_n(_out, static_cast<size_t>(std::max(_frames, 0)) * AudioFormat::CHANNELS, int16_t{0});
}

int AudioSystem::activeVoices() const
{
  std::lock_guard<std::mutex> lock(m_mixLock);
  return m_mixer.activeVoices();
}
}  // namespace Platform
