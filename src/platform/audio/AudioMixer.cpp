/*
 * Mixes the playing voices into 16-bit stereo. Play claims a free slot and returns an id, which
 * the setters and Stop resolve through Find. Render sums each voice whose group is not paused into
 * a float accumulator, then bends and rounds the sum; Skip makes the same walk without samples.
 * MixVoice works out the block's gains and fade, then hands the voice to Advance when nothing
 * would be heard or to MixAudible, which splits the block into plain spans and single frames at
 * the clip's edge. Both paths must move position and fade alike, so a voice can switch between
 * them.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSpatialization.h"

namespace Platform
{
namespace
{
// One clip frame in 32.32 fixed point: the high 32 bits of a position are the frame index, and
// FRACTION scales the low 32 bits to 0..1.
constexpr uint64_t ONE = uint64_t{1} << 32;
constexpr float FRACTION = 1.0F / 4294967296.0F;

// Loud moments (a shot beside five engines and the music) bend smoothly into the top of
// the range instead of clipping: unchanged below the knee, then a tanh curve that never
// reaches full scale.
float SoftClip(float _sample)
{
  constexpr float FULL = 32767.0F;
  constexpr float KNEE = AudioMixer::SOFT_CLIP_KNEE * FULL;
  const float magnitude = std::fabs(_sample);
  if (magnitude <= KNEE)
  {
    return _sample;
  }
  // The curve leaves the knee with slope 1, so there is no kink. A sum of 32767 gives 24575 + 8192
  // * tanh(1), about 30814.
  const float bent = KNEE + (FULL - KNEE) * std::tanh((magnitude - KNEE) / (FULL - KNEE));
  return std::copysign(bent, _sample);
}

// To the nearest sample, halves away from zero (as lround), without a library call: a
// float sum plus a half is exact in a double.
int16_t Round(float _sample)
{
  // The cast truncates toward zero, so the half must carry the sample's sign: 2.5 becomes 3 and
  // -2.5 becomes -3.
  const double value = static_cast<double>(_sample) + (_sample < 0.0F ? -0.5 : 0.5);
  return static_cast<int16_t>(std::clamp(static_cast<long>(value), -32768L, 32767L));
}

// The low 16 bits of an id hold the slot plus one, so NO_VOICE yields slot -1, which Find rejects.
int SlotOf(AudioVoiceId _voice) { return static_cast<int>(_voice & 0xFFFFU) - 1; }
uint16_t GenerationOf(AudioVoiceId _voice) { return static_cast<uint16_t>(_voice >> 16); }
}  // namespace

AudioMixer::AudioMixer(int _sampleRate) : m_sampleRate(std::max(1, _sampleRate)) {}

uint64_t AudioMixer::StepFor(float _pitch) const
{
  // The lower clamp also keeps the step above zero, which MixAudible relies on when it divides by
  // it. Pitch 1 gives exactly ONE, the value that selects mixing without interpolation.
  const float pitch = std::isfinite(_pitch) ? std::clamp(_pitch, MIN_PITCH, MAX_PITCH) : 1.0F;
  return static_cast<uint64_t>(std::llround(static_cast<double>(pitch) * static_cast<double>(ONE)));
}

AudioVoiceId AudioMixer::Play(const AudioVoiceDesc& _desc)
{
  if (!_desc.clip || _desc.clip->frames() == 0)
  {
    return NO_VOICE;
  }
  for (int slot = 0; slot < MAX_VOICES; ++slot)
  {
    Voice& voice = m_voices[static_cast<size_t>(slot)];
    if (voice.active)
    {
      continue;
    }
    // The generation outlives the reset of the slot and skips 0 when it wraps, so an id from an
    // earlier play of this slot stops matching. Slot 0 at generation 1 gives id 65537.
    const uint16_t generation = static_cast<uint16_t>(voice.generation + 1);
    voice = Voice{};
    voice.generation = generation == 0 ? 1 : generation;
    voice.active = true;
    voice.clip = _desc.clip;
    voice.group = _desc.group;
    voice.volume = std::isfinite(_desc.volume) ? std::max(0.0F, _desc.volume) : 0.0F;
    voice.pan = std::isfinite(_desc.pan) ? std::clamp(_desc.pan, -1.0F, 1.0F) : 0.0F;
    voice.step = StepFor(_desc.pitch);
    voice.loop = _desc.loop;
    if (_desc.fadeInSeconds > 0.0F)
    {
      voice.fade = 0.0F;
      // Fade change per output frame: half a second at 44100 Hz is 1/22050.
      voice.fadeStep = 1.0F / (_desc.fadeInSeconds * static_cast<float>(m_sampleRate));
    }
    return (static_cast<AudioVoiceId>(voice.generation) << 16) | static_cast<AudioVoiceId>(slot + 1);
  }
  ++m_refused;
  return NO_VOICE;
}

AudioMixer::Voice* AudioMixer::Find(AudioVoiceId _voice)
{
  const int slot = SlotOf(_voice);
  if (slot < 0 || slot >= MAX_VOICES)
  {
    return nullptr;
  }
  Voice& voice = m_voices[static_cast<size_t>(slot)];
  // The slot alone is not enough: it may already be playing something newer, which only the
  // generation tells apart.
  return voice.active && voice.generation == GenerationOf(_voice) ? &voice : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(AudioVoiceId _voice) const
{
  return const_cast<AudioMixer*>(this)->Find(_voice);
}

bool AudioMixer::SetLevel(AudioVoiceId _voice, float _volume, float _pan)
{
  Voice* voice = Find(_voice);
  if (voice == nullptr)
  {
    return false;
  }
  voice->volume = std::isfinite(_volume) ? std::max(0.0F, _volume) : 0.0F;
  voice->pan = std::isfinite(_pan) ? std::clamp(_pan, -1.0F, 1.0F) : 0.0F;
  return true;
}

bool AudioMixer::SetPitch(AudioVoiceId _voice, float _pitch)
{
  Voice* voice = Find(_voice);
  if (voice == nullptr)
  {
    return false;
  }
  voice->step = StepFor(_pitch);
  return true;
}

void AudioMixer::Stop(AudioVoiceId _voice, float _fadeSeconds)
{
  Voice* voice = Find(_voice);
  if (voice == nullptr)
  {
    return;
  }
  // A voice that has not been rendered has made no sound, so there is nothing to fade.
  if (_fadeSeconds <= 0.0F || voice->fresh)
  {
    voice->active = false;
    voice->clip.reset();
    return;
  }
  // The step is sized for a fall from full level, so a voice halfway through a fade in falls
  // silent in half the time. MixVoice ends it once the fade reaches 0; in a paused group that
  // waits until the group goes on.
  voice->fadeStep = -1.0F / (_fadeSeconds * static_cast<float>(m_sampleRate));
  voice->stopAtSilence = true;
}

void AudioMixer::StopAll()
{
  for (Voice& voice : m_voices)
  {
    voice.active = false;
    voice.clip.reset();
  }
}

bool AudioMixer::IsPlaying(AudioVoiceId _voice) const { return Find(_voice) != nullptr; }

void AudioMixer::SetGroupVolume(eAudioGroup _group, float _volume)
{
  m_groupVolume[static_cast<size_t>(_group)] = std::isfinite(_volume) ? std::clamp(_volume, 0.0F, 1.0F) : 0.0F;
}

float AudioMixer::GroupVolume(eAudioGroup _group) const { return m_groupVolume[static_cast<size_t>(_group)]; }

void AudioMixer::SetGroupPaused(eAudioGroup _group, bool _paused)
{
  m_groupPaused[static_cast<size_t>(_group)] = _paused;
}

int AudioMixer::activeVoices() const
{
  return static_cast<int>(std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& _v) { return _v.active; }));
}

void AudioMixer::Render(int16_t* _out, int _frames)
{
  if (_frames <= 0)
  {
    return;
  }
  // Voices are summed as floats from zero, so the soft clip acts on the whole sum and not on each
  // voice.
  m_accumulator.assign(static_cast<size_t>(_frames) * 2, 0.0F);
  for (Voice& voice : m_voices)
  {
    if (voice.active && !m_groupPaused[static_cast<size_t>(voice.group)])
    {
      MixVoice(voice, _frames, true);
    }
  }
  for (size_t i = 0; i < m_accumulator.size(); ++i)
  {
    _out[i] = Round(SoftClip(m_accumulator[i]));
  }
  // Counts output time, so paused or silent frames are included.
  m_rendered += static_cast<uint64_t>(_frames);
}

void AudioMixer::Skip(int _frames)
{
  if (_frames <= 0)
  {
    return;
  }
  for (Voice& voice : m_voices)
  {
    if (voice.active && !m_groupPaused[static_cast<size_t>(voice.group)])
    {
      MixVoice(voice, _frames, false);
    }
  }
  m_rendered += static_cast<uint64_t>(_frames);
}

void AudioMixer::Advance(Voice& _voice, int _frames)
{
  // Never zero, because Play refuses clips without frames; the modulo below depends on it.
  const uint64_t length = static_cast<uint64_t>(_voice.clip->frames()) << 32;
  _voice.position += _voice.step * static_cast<uint64_t>(_frames);
  if (_voice.loop)
  {
    _voice.position %= length;
  }
  else if (_voice.position - _voice.step >= length)
  {
    // As in rendering, a clip played once ends in the block whose frames read past its
    // end; one whose last frame was the block's last ends at the start of the next.
    _voice.active = false;
    _voice.clip.reset();
  }
}

// What one voice adds to [_begin, _end) of the block, where every frame read has the next
// frame of the clip after it (no end or loop to mind). Without interpolation when the
// voice steps whole frames from a whole frame (pitch 1): the blend would add 0 exactly.
template <bool INTERPOLATE, bool FADING>
uint64_t AudioMixer::MixSpan(const SpanArgs& _a, uint64_t _position, int _begin, int _end)
{
  const int16_t* samples = _a.samples;
  float* out = _a.out;
  // The position is a whole frame and the step is one frame, so samples are copied without a
  // blend. The pointer is set back by _begin frames so that i indexes both the clip and the block.
  if constexpr (!INTERPOLATE)
  {
    // Whole frames one after another: a straight walk the compiler can widen.
    const int16_t* from = samples + 2 * (_position >> 32) - 2 * static_cast<int64_t>(_begin);
    for (int i = _begin; i < _end; ++i)
    {
      // Reaches 1 on the block's last frame, so the next block starts from the gains this one
      // arrived at. In a block of 4 it runs 0.25, 0.5, 0.75, 1.
      const float blend = static_cast<float>(i + 1) * _a.inverse;
      float fade = _a.fadeStart;
      if constexpr (FADING)
      {
        fade = std::clamp(_a.fadeStart + _a.fadeStep * static_cast<float>(i + 1), 0.0F, 1.0F);
      }
      out[2 * i] += static_cast<float>(from[2 * i]) * fade * (_a.fromLeft + (_a.toLeft - _a.fromLeft) * blend);
      out[2 * i + 1] +=
          static_cast<float>(from[2 * i + 1]) * fade * (_a.fromRight + (_a.toRight - _a.fromRight) * blend);
    }
    return _position + _a.step * static_cast<uint64_t>(_end - _begin);
  }
  for (int i = _begin; i < _end; ++i)
  {
    // Index of the frame's left sample; the next frame's left is two further on. Position 2.25
    // reads index 4 and moves a quarter of the way to index 6.
    const uint64_t at = 2 * (_position >> 32);
    const float t = static_cast<float>(_position & (ONE - 1)) * FRACTION;
    const float left = samples[at] + t * static_cast<float>(samples[at + 2] - samples[at]);
    const float right = samples[at + 1] + t * static_cast<float>(samples[at + 3] - samples[at + 1]);
    const float blend = static_cast<float>(i + 1) * _a.inverse;
    float fade = _a.fadeStart;
    if constexpr (FADING)
    {
      fade = std::clamp(_a.fadeStart + _a.fadeStep * static_cast<float>(i + 1), 0.0F, 1.0F);
    }
    out[2 * i] += left * fade * (_a.fromLeft + (_a.toLeft - _a.fromLeft) * blend);
    out[2 * i + 1] += right * fade * (_a.fromRight + (_a.toRight - _a.fromRight) * blend);
    _position += _a.step;
  }
  return _position;
}

void AudioMixer::MixAudible(Voice& _voice, int _frames, const Target& _target)
{
  const std::vector<int16_t>& samples = _voice.clip->samples();
  const uint64_t frames = static_cast<uint64_t>(_voice.clip->frames());
  // Without a fade step the fade is one constant, clamped once here, and the loops skip their
  // clamp per frame.
  const bool fading = _voice.fadeStep != 0.0F;
  SpanArgs args{samples.data(),
                m_accumulator.data(),
                _voice.step,
                1.0F / static_cast<float>(_frames),
                fading ? _target.fadeStart : std::clamp(_target.fadeStart, 0.0F, 1.0F),
                _voice.fadeStep,
                _voice.appliedLeft,
                _target.left,
                _voice.appliedRight,
                _target.right};
  // Positions below this one have their next frame inside the clip.
  const uint64_t inside = (frames - 1) << 32;
  int i = 0;
  while (i < _frames)
  {
    int end = i;
    if (_voice.position < inside)
    {
      // Rounded up, this counts the reads that start before the last frame. With 10 frames,
      // position 0 and step 2, it is 5: reads at 0, 2, 4, 6 and 8, after which position 10 is left
      // to MixEdgeFrame.
      const uint64_t count = (inside - _voice.position + _voice.step - 1) / _voice.step;
      // The minimum is taken in 64 bits, since a long clip at a low pitch can give a count too
      // large for an int.
      end = i + static_cast<int>(std::min<uint64_t>(count, static_cast<uint64_t>(_frames - i)));
    }
    // A step of one frame is not enough: a voice whose pitch returned to 1 between two frames
    // keeps its fraction and still needs the blend.
    const bool whole = _voice.step == ONE && (_voice.position & (ONE - 1)) == 0;
    if (whole)
    {
      _voice.position = fading ? MixSpan<false, true>(args, _voice.position, i, end)
                               : MixSpan<false, false>(args, _voice.position, i, end);
    }
    else
    {
      _voice.position = fading ? MixSpan<true, true>(args, _voice.position, i, end)
                               : MixSpan<true, false>(args, _voice.position, i, end);
    }
    i = end;
    // The edge is mixed one frame at a time. After a loop wraps, the next pass goes back to the
    // fast span; a clip of one frame takes this path throughout.
    if (i < _frames && !MixEdgeFrame(_voice, frames, args, i++))
    {
      break;
    }
  }
  // The clip is released only after the loop, because args.samples points into it.
  if (!_voice.active)
  {
    _voice.clip.reset();
  }
}

bool AudioMixer::MixEdgeFrame(Voice& _voice, uint64_t _frames, const SpanArgs& _a, int _i)
{
  // The clip's last frame, its end or its loop.
  const uint64_t index = _voice.position >> 32;
  if (index >= _frames)
  {
    if (!_voice.loop)
    {
      _voice.active = false;
      return false;
    }
    // The modulo keeps the overshoot, so a loop stays in tune and in time: in a clip of 10 frames,
    // position 10.5 becomes 0.5.
    _voice.position %= _frames << 32;
  }
  const int16_t* samples = _a.samples;
  const uint64_t at = _voice.position >> 32;
  // The last frame blends toward frame 0 in a loop, which makes the seam smooth; otherwise it
  // blends with itself and holds its value.
  const uint64_t next = at + 1 < _frames ? at + 1 : (_voice.loop ? 0 : at);
  const float t = static_cast<float>(_voice.position & (ONE - 1)) * FRACTION;
  const float left = samples[2 * at] + t * static_cast<float>(samples[2 * next] - samples[2 * at]);
  const float right = samples[2 * at + 1] + t * static_cast<float>(samples[2 * next + 1] - samples[2 * at + 1]);
  const float blend = static_cast<float>(_i + 1) * _a.inverse;
  const float fade = std::clamp(_a.fadeStart + _a.fadeStep * static_cast<float>(_i + 1), 0.0F, 1.0F);
  _a.out[2 * static_cast<size_t>(_i)] += left * fade * (_a.fromLeft + (_a.toLeft - _a.fromLeft) * blend);
  _a.out[2 * static_cast<size_t>(_i) + 1] += right * fade * (_a.fromRight + (_a.toRight - _a.fromRight) * blend);
  _voice.position += _voice.step;
  return true;
}

void AudioMixer::MixVoice(Voice& _voice, int _frames, bool _heard)
{
  const float level = _voice.volume * m_groupVolume[static_cast<size_t>(_voice.group)] * m_master;
  const StereoGain pan = AudioSpatialization::PanGains(_voice.pan);
  const float targetLeft = level * pan.left;
  const float targetRight = level * pan.right;
  // Starting the glide at its own target gives the first block full level. A skipped block clears
  // the flag too.
  if (_voice.fresh)
  {
    _voice.appliedLeft = targetLeft;
    _voice.appliedRight = targetRight;
    _voice.fresh = false;
  }
  const float fadeStart = _voice.fade;
  // The clamp holds a finished fade in at 1, although its step stays set.
  const float fadeEnd = std::clamp(fadeStart + _voice.fadeStep * static_cast<float>(_frames), 0.0F, 1.0F);
  // Both ends of the glide and of the fade count, so a block that falls to zero or rises from it
  // is still mixed.
  const bool silent = !_heard || std::max({_voice.appliedLeft, _voice.appliedRight, targetLeft, targetRight}) <= 0.0F ||
                      std::max(fadeStart, fadeEnd) <= 0.0F;
  if (silent)
  {
    // A voice nobody hears keeps its place, so it is in step when it becomes audible.
    Advance(_voice, _frames);
  }
  else
  {
    MixAudible(_voice, _frames, {targetLeft, targetRight, fadeStart});
  }
  // Where this block ended is where the next one starts, whether or not it was heard.
  _voice.appliedLeft = targetLeft;
  _voice.appliedRight = targetRight;
  _voice.fade = fadeEnd;
  if (_voice.stopAtSilence && fadeEnd <= 0.0F)
  {
    _voice.active = false;
    _voice.clip.reset();
  }
}
}  // namespace Platform
