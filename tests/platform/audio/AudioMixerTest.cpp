// The software mixer: levels and pans land on the right side, pitch changes the length a
// clip plays for, fades end voices, stale ids stay dead, the voice limit is counted and
// the sum bends instead of wrapping at full scale.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSpatialization.h"

namespace
{
using namespace Platform;

constexpr int RATE = 44100;

// A clip holding one value on both sides: what comes out shows the gain applied.
std::shared_ptr<const AudioClip> Constant(int16_t _value, int _frames, const char* _name = "constant")
{
  return AudioClip::FromMono(_name, std::vector<int16_t>(static_cast<size_t>(_frames), _value));
}

std::vector<int16_t> Render(AudioMixer& _mixer, int _frames)
{
  std::vector<int16_t> out(static_cast<size_t>(_frames) * 2, 1234);
  _mixer.Render(out.data(), _frames);
  return out;
}

TEST(AudioMixerTest, LevelsPansAndGroupVolumesScaleEachSide)
{
  struct Case
  {
    float volume, pan, group, master;
  };
  const Case cases[] = {{1.0F, 0.0F, 1.0F, 1.0F},  {0.5F, 0.0F, 1.0F, 1.0F}, {1.0F, 1.0F, 1.0F, 1.0F},
                        {1.0F, -1.0F, 1.0F, 1.0F}, {1.0F, 0.5F, 0.5F, 1.0F}, {0.8F, -0.3F, 1.0F, 0.5F},
                        {1.0F, 0.0F, 0.0F, 1.0F},  {1.0F, 0.0F, 1.0F, 0.0F}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan << " group " << c.group << " master "
                                    << c.master);
    AudioMixer mixer(RATE);
    mixer.SetGroupVolume(eAudioGroup::Effects, c.group);
    mixer.SetMasterVolume(c.master);
    ASSERT_NE(mixer.Play({Constant(10000, 4096), eAudioGroup::Effects, c.volume, c.pan}), NO_VOICE);
    const std::vector<int16_t> out = Render(mixer, 256);
    const StereoGain pan = AudioSpatialization::PanGains(c.pan);
    const float level = 10000.0F * c.volume * c.group * c.master;
    EXPECT_NEAR(out[200], level * pan.left, 1.0);
    EXPECT_NEAR(out[201], level * pan.right, 1.0);
  }
}

TEST(AudioMixerTest, PitchChangesHowLongAClipPlays)
{
  struct Case
  {
    float pitch;
    int expectedFrames;
  };
  for (const Case c : {Case{1.0F, 1000}, Case{2.0F, 500}, Case{0.5F, 2000}, Case{4.0F, 250}})
  {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch);
    AudioMixer mixer(RATE);
    const AudioVoiceId voice = mixer.Play({Constant(8000, 1000), eAudioGroup::Effects, 1.0F, 0.0F, c.pitch});
    const std::vector<int16_t> out = Render(mixer, 3000);
    int sounding = 0;
    while (sounding < 3000 && out[2 * static_cast<size_t>(sounding)] != 0)
    {
      ++sounding;
    }
    EXPECT_NEAR(sounding, c.expectedFrames, 1);
    EXPECT_FALSE(mixer.IsPlaying(voice));
  }
}

TEST(AudioMixerTest, ALoopKeepsPlayingUntilStoppedAndAStaleIdStaysDead)
{
  AudioMixer mixer(RATE);
  const AudioVoiceId loop = mixer.Play({Constant(5000, 100), eAudioGroup::Effects, 1.0F, 0.0F, 1.0F, true});
  const std::vector<int16_t> out = Render(mixer, 1000);
  EXPECT_EQ(out[1998], 5000);
  EXPECT_TRUE(mixer.IsPlaying(loop));
  mixer.Stop(loop);
  EXPECT_FALSE(mixer.IsPlaying(loop));
  // The freed slot is used again under a new id; the old one changes nothing.
  const AudioVoiceId next = mixer.Play({Constant(3000, 1000)});
  EXPECT_NE(next, loop);
  EXPECT_FALSE(mixer.SetLevel(loop, 0.0F, 0.0F));
  EXPECT_EQ(Render(mixer, 10)[0], 3000);
}

TEST(AudioMixerTest, AFadeOutEndsTheVoiceAndAFadeInRisesFromSilence)
{
  AudioMixer mixer(RATE);
  const AudioVoiceId fadingOut = mixer.Play({Constant(10000, RATE), eAudioGroup::Effects, 1.0F, 0.0F, 1.0F, true});
  Render(mixer, 64);
  mixer.Stop(fadingOut, 0.1F);
  const std::vector<int16_t> out = Render(mixer, RATE / 10 + 64);
  EXPECT_GT(out[0], 9000);
  EXPECT_NEAR(out[2 * (RATE / 20)], 5000, 100);
  EXPECT_EQ(out[2 * (RATE / 10 + 10)], 0);
  EXPECT_FALSE(mixer.IsPlaying(fadingOut));

  const AudioVoiceId fadingIn = mixer.Play({Constant(10000, RATE), eAudioGroup::Music, 1.0F, 0.0F, 1.0F, true, 0.1F});
  const std::vector<int16_t> rise = Render(mixer, RATE / 10);
  EXPECT_LT(rise[0], 100);
  EXPECT_NEAR(rise[2 * (RATE / 20)], 5000, 100);
  EXPECT_GT(Render(mixer, 10)[0], 9900);
  EXPECT_TRUE(mixer.IsPlaying(fadingIn));
}

TEST(AudioMixerTest, ALevelChangeGlidesOverTheNextBlockInsteadOfJumping)
{
  AudioMixer mixer(RATE);
  const AudioVoiceId voice = mixer.Play({Constant(10000, RATE), eAudioGroup::Effects, 1.0F, 0.0F, 1.0F, true});
  Render(mixer, 100);
  mixer.SetLevel(voice, 0.0F, 0.0F);
  const std::vector<int16_t> out = Render(mixer, 100);
  EXPECT_GT(out[0], 9800);  // starts where it was
  EXPECT_NEAR(out[100], 5000, 150);
  EXPECT_EQ(out[198], 0);  // and ends at the new level
}

TEST(AudioMixerTest, EveryVoiceTakenRefusesTheNextAndCountsIt)
{
  AudioMixer mixer(RATE);
  const auto clip = Constant(100, 1000);
  for (int i = 0; i < AudioMixer::MAX_VOICES; ++i)
  {
    ASSERT_NE(mixer.Play({clip}), NO_VOICE);
  }
  EXPECT_EQ(mixer.Play({clip}), NO_VOICE);
  EXPECT_EQ(mixer.refusedVoices(), 1);
  EXPECT_EQ(mixer.Play({nullptr}), NO_VOICE);  // no clip: nothing to play, nothing refused
  EXPECT_EQ(mixer.refusedVoices(), 1);
}

TEST(AudioMixerTest, ALoudSumBendsBelowFullScaleAndKeepsItsOrder)
{
  AudioMixer mixer(RATE);
  const float knee = AudioMixer::SOFT_CLIP_KNEE * 32767.0F;
  std::vector<int16_t> previous;
  int16_t last = 0;
  for (int voices = 1; voices <= 3; ++voices)
  {
    mixer.StopAll();
    for (int i = 0; i < voices; ++i)
    {
      mixer.Play({Constant(20000, 100)});
    }
    const int16_t out = Render(mixer, 10)[0];
    SCOPED_TRACE(voices);
    EXPECT_LT(out, 32767);
    EXPECT_GT(out, last);  // louder in stays louder out: no wrap, no flat clip
    last = out;
  }
  mixer.StopAll();
  mixer.Play({Constant(static_cast<int16_t>(knee - 10.0F), 100)});
  EXPECT_NEAR(Render(mixer, 10)[0], knee - 10.0F, 1.0);  // below the knee nothing changes
}
}  // namespace

TEST(AudioMixerTest, APausedGroupHoldsItsVoicesWhereTheyAreWhileTheOthersPlayOn)
{
  // Each frame of the clip holds its own index, so the output tells where the voice is.
  std::vector<int16_t> ramp(300);
  for (size_t i = 0; i < ramp.size(); ++i)
  {
    ramp[i] = static_cast<int16_t>(i * 10);
  }
  AudioMixer mixer(RATE);
  const AudioVoiceId engine = mixer.Play({AudioClip::FromMono("ramp", ramp), eAudioGroup::Effects});
  const AudioVoiceId music = mixer.Play({Constant(1000, 100000), eAudioGroup::Music});
  ASSERT_NE(engine, NO_VOICE);
  Render(mixer, 100);
  mixer.SetGroupPaused(eAudioGroup::Effects, true);
  EXPECT_TRUE(mixer.GroupPaused(eAudioGroup::Effects));
  // Longer than the rest of the clip: a voice that moved on would have ended.
  const std::vector<int16_t> paused = Render(mixer, 1000);
  EXPECT_NEAR(paused[500], 1000, 1.0) << "the music alone";
  EXPECT_TRUE(mixer.IsPlaying(engine));
  EXPECT_TRUE(mixer.IsPlaying(music));
  mixer.SetGroupPaused(eAudioGroup::Effects, false);
  const std::vector<int16_t> after = Render(mixer, 1);
  EXPECT_NEAR(after[0], 1000 + 100 * 10, 1.0) << "the clip goes on from its 100th frame";
}

namespace
{
// A ramp: each frame holds its own index, so what comes out shows where a voice is.
std::shared_ptr<const AudioClip> Ramp(int _frames)
{
  std::vector<int16_t> samples(static_cast<size_t>(_frames));
  for (int i = 0; i < _frames; ++i)
  {
    samples[static_cast<size_t>(i)] = static_cast<int16_t>(i);
  }
  return AudioClip::FromMono("ramp", samples);
}
}  // namespace

// Sound nobody hears is only moved on: after skipping, the voices are where rendering
// would have left them, a clip that ran out has ended and a fade has done its work.
TEST(AudioMixerTest, SkippingMovesVoicesOnAsRenderingWould)
{
  struct Case
  {
    const char* name;
    bool loop;
    float pitch;
    float fadeOut;  // seconds; 0: no fade
    int frames = 3000;
  };
  const Case cases[] = {{"looping", true, 1.0F, 0.0F},
                        {"looping at a higher pitch", true, 1.5F, 0.0F},
                        {"once, running out", false, 1.0F, 0.0F},
                        {"once, running out on a block's last frame", false, 1.0F, 0.0F, 4 * 735},
                        {"fading out", true, 1.0F, 0.05F}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    AudioMixer heard(RATE);
    AudioMixer unheard(RATE);
    const AudioVoiceDesc desc{Ramp(c.frames), eAudioGroup::Effects, 1.0F, 0.0F, c.pitch, c.loop};
    const AudioVoiceId heardVoice = heard.Play(desc);
    const AudioVoiceId unheardVoice = unheard.Play(desc);
    if (c.fadeOut > 0.0F)
    {
      heard.Stop(heardVoice, c.fadeOut);
      unheard.Stop(unheardVoice, c.fadeOut);
    }
    for (int block = 0; block < 5; ++block)
    {
      Render(heard, 735);
      unheard.Skip(735);
      EXPECT_EQ(unheard.IsPlaying(unheardVoice), heard.IsPlaying(heardVoice)) << "block " << block;
    }
    EXPECT_EQ(unheard.renderedFrames(), heard.renderedFrames());
    if (heard.IsPlaying(heardVoice))
    {
      EXPECT_EQ(Render(unheard, 64), Render(heard, 64));
    }
  }
}
