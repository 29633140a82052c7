#pragma once
// AudioMixer: the voices that are sounding and the sum of them, in software. A voice
// plays one clip in one mixer group with a volume, a pan and a pitch (the clip is
// resampled, so an engine can rise with the car's speed), once or looping, and can fade
// in or out. The mixer renders any number of frames of 16-bit stereo on demand; the
// device calls it from its audio thread, a headless run from the game's.
//
// Changes of volume, pan or group volume glide over the next rendered block instead of
// jumping (a jump clicks); a new voice starts at its level at once, so hits keep their
// attack. A voice ends when a clip that does not loop runs out, when it is stopped, or
// when a fade out reaches silence; its id then reads as not playing, and ids are never
// reused within 65536 plays of the same slot.
//
// A paused group holds its voices where they are: they are neither heard nor moved on,
// and carry on from the same sample when the group goes on (a paused race's engines and
// skids); voices started meanwhile wait too.
//
// Not thread-safe: the owner locks around every call (see AudioSystem).

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/eAudioGroup.h"

namespace Platform
{
using AudioVoiceId = uint32_t;
inline constexpr AudioVoiceId NO_VOICE = 0;

struct AudioVoiceDesc
{
  std::shared_ptr<const AudioClip> clip;
  eAudioGroup group = eAudioGroup::Effects;
  float volume = 1.0F;
  float pan = 0.0F;    // -1 left .. 1 right
  float pitch = 1.0F;  // playback rate: 2 is an octave up and twice as fast
  bool loop = false;
  float fadeInSeconds = 0.0F;
};

class AudioMixer
{
 public:
  static constexpr int MAX_VOICES = 64;
  static constexpr float MIN_PITCH = 0.05F;
  static constexpr float MAX_PITCH = 8.0F;
  // Share of full scale above which the sum is bent smoothly instead of clipped.
  static constexpr float SOFT_CLIP_KNEE = 0.75F;

  explicit AudioMixer(int _sampleRate);

  // NO_VOICE when the clip is empty or every voice is taken (counted in refusedVoices).
  AudioVoiceId Play(const AudioVoiceDesc& _desc);
  // False when the voice has ended.
  bool SetLevel(AudioVoiceId _voice, float _volume, float _pan);
  bool SetPitch(AudioVoiceId _voice, float _pitch);
  // Ends the voice now, or fades it to silence over _fadeSeconds first.
  void Stop(AudioVoiceId _voice, float _fadeSeconds = 0.0F);
  void StopAll();
  bool IsPlaying(AudioVoiceId _voice) const;

  void SetGroupVolume(eAudioGroup _group, float _volume);
  float GroupVolume(eAudioGroup _group) const;
  void SetGroupPaused(eAudioGroup _group, bool _paused);
  bool GroupPaused(eAudioGroup _group) const { return m_groupPaused[static_cast<size_t>(_group)]; }
  // Over every group; 0 mutes.
  void SetMasterVolume(float _volume) { m_master = std::max(0.0F, _volume); }
  float MasterVolume() const { return m_master; }

  // Interleaved stereo, _frames of it, overwriting _out.
  void Render(int16_t* _out, int _frames);
  // Moves every voice on by _frames as Render would, without making the samples: the
  // sound of a device nobody hears (voices still end, fade and loop in time).
  void Skip(int _frames);

  int activeVoices() const;
  int refusedVoices() const { return m_refused; }
  uint64_t renderedFrames() const { return m_rendered; }

 private:
  struct Voice
  {
    std::shared_ptr<const AudioClip> clip;
    uint16_t generation = 0;
    bool active = false;
    bool fresh = true;  // not rendered yet: starts at its level without a glide
    eAudioGroup group = eAudioGroup::Effects;
    float volume = 1.0F;
    float pan = 0.0F;
    uint64_t step = 0;      // 32.32 fixed point frames per output frame
    uint64_t position = 0;  // 32.32 fixed point
    bool loop = false;
    float appliedLeft = 0.0F;
    float appliedRight = 0.0F;
    float fade = 1.0F;
    float fadeStep = 0.0F;  // per output frame
    bool stopAtSilence = false;
  };

  // Where a voice's block glides to: its gains and the fade at the block's start.
  struct Target
  {
    float left;
    float right;
    float fadeStart;
  };

  // One voice's block as the mixing loops read it.
  struct SpanArgs
  {
    const int16_t* samples;
    float* out;
    uint64_t step;
    float inverse;    // 1 / frames in the block
    float fadeStart;  // at the block's start (already within 0..1 when the fade holds)
    float fadeStep;
    float fromLeft;
    float toLeft;
    float fromRight;
    float toRight;
  };

  Voice* Find(AudioVoiceId _voice);
  const Voice* Find(AudioVoiceId _voice) const;
  void MixVoice(Voice& _voice, int _frames, bool _heard);
  void MixAudible(Voice& _voice, int _frames, const Target& _target);
  // One frame at the clip's last frame, end or loop; false when the voice ended there.
  static bool MixEdgeFrame(Voice& _voice, uint64_t _frames, const SpanArgs& _args, int _i);
  // Frames [_begin, _end) of the block, each with the clip's next frame after it.
  template <bool INTERPOLATE, bool FADING>
  static uint64_t MixSpan(const SpanArgs& _args, uint64_t _position, int _begin, int _end);
  void Advance(Voice& _voice, int _frames);
  uint64_t StepFor(float _pitch) const;

  int m_sampleRate;
  std::array<Voice, MAX_VOICES> m_voices;
  std::array<float, AUDIO_GROUP_COUNT> m_groupVolume{1.0F, 1.0F, 1.0F};
  std::array<bool, AUDIO_GROUP_COUNT> m_groupPaused{};
  float m_master = 1.0F;
  std::vector<float> m_accumulator;
  int m_refused = 0;
  uint64_t m_rendered = 0;
};
}  // namespace Platform
