// The audio system in a headless engine: a paced run queues exactly the samples of the
// time its frames advanced; music cross-fades; mute and group volumes silence what they
// should; a source to the listener's right is heard on the right and follows its object.

#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"

namespace
{
using namespace Platform;

std::shared_ptr<const AudioClip> Constant(const char* _path, int16_t _value, int _frames = 44100)
{
  return AudioClip::FromMono(_path, std::vector<int16_t>(static_cast<size_t>(_frames), _value));
}

class AudioSystemTest : public testing::Test
{
 protected:
  AudioSystemTest()
  {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioDeviceSettings settings;
    settings.pacing = eAudioPacing::GameClock;
    audio = &engine.AddSystem(std::make_unique<AudioSystem>(settings));
    for (auto [path, value] : {std::pair{"test/a", int16_t{10000}}, std::pair{"test/b", int16_t{4000}},
                               std::pair{"test/hit", int16_t{6000}}})
    {
      audio->clips().Insert(Constant(path, value));
    }
  }
  // The next _frames of the mix, rendered here (the device's queue is not read).
  std::vector<int16_t> Mix(int _frames)
  {
    std::vector<int16_t> out(static_cast<size_t>(_frames) * 2);
    audio->Render(out.data(), _frames);
    return out;
  }

  Engine engine;
  AudioSystem* audio = nullptr;
};

TEST_F(AudioSystemTest, APacedRunQueuesTheSamplesOfTheTimeItsFramesAdvanced)
{
  ASSERT_TRUE(audio->device().isOpen());
  engine.StepFrames(60, 1.0F / 60.0F);
  EXPECT_EQ(audio->queuedFrames(), 44100U);
  engine.StepFrames(7, 1.0F / 30.0F);
  EXPECT_EQ(audio->queuedFrames(), 44100U + 7U * 1470U);
}

TEST_F(AudioSystemTest, MusicCrossFadesAndTheSamePieceIsNotRestarted)
{
  audio->PlayMusic("test/a", 0.0F);
  EXPECT_EQ(Mix(100)[0], 10000);
  audio->PlayMusic("test/b", 1.0F);
  const std::vector<int16_t> fade = Mix(44100);
  EXPECT_NEAR(fade[0], 10000, 20);
  EXPECT_NEAR(fade[2 * 22050], 7000, 50);  // half of each
  EXPECT_NEAR(fade[2 * 44099], 4000, 20);
  EXPECT_EQ(audio->activeVoices(), 1);  // the old piece ended with its fade
  audio->PlayMusic("test/b", 1.0F);
  EXPECT_EQ(Mix(10)[0], 4000);
  EXPECT_EQ(audio->music(), "test/b");
  audio->StopMusic(0.0F);
  EXPECT_EQ(Mix(10)[0], 0);
}

TEST_F(AudioSystemTest, MuteSilencesEverythingAndAGroupVolumeOnlyItsGroup)
{
  audio->PlayMusic("test/a", 0.0F);
  audio->Play2D("test/hit");
  EXPECT_EQ(Mix(10)[0], 16000);
  audio->SetGroupVolume(eAudioGroup::Effects, 0.0F);
  Mix(256);  // the change glides over a block
  EXPECT_EQ(Mix(10)[0], 10000);
  audio->SetMuted(true);
  Mix(256);
  EXPECT_EQ(Mix(10)[0], 0);
  audio->SetMuted(false);
  audio->SetGroupVolume(eAudioGroup::Music, 0.5F);
  Mix(256);
  EXPECT_EQ(Mix(10)[0], 5000);
}

TEST_F(AudioSystemTest, ASourceIsHeardFromItsSideAndFollowsItsObject)
{
  GameObject* listener = GameObject::Create("Listener");
  listener->AddComponent<AudioListener>();
  GameObject* car = GameObject::Create("Car");
  car->transform().SetPosition({12.0F, 0.0F, 0.0F});
  auto* source = car->AddComponent<AudioSource>();
  source->m_clip = "test/a";
  source->m_loop = true;
  source->m_rolloff = {6.0F, 120.0F};
  source->Play();
  engine.StepFrame(1.0F / 60.0F);
  std::vector<int16_t> out = Mix(512);
  EXPECT_NEAR(out[1023], 5000, 5);  // half level at twice the near radius, on the right
  EXPECT_LT(out[1022], out[1023] / 4);
  car->transform().SetPosition({-12.0F, 0.0F, 0.0F});
  engine.StepFrame(1.0F / 60.0F);
  Mix(512);
  out = Mix(16);
  EXPECT_NEAR(out[0], 5000, 5);  // now on the left
  EXPECT_LT(out[1], out[0] / 4);
  car->SetActive(false);  // a disabled source stops
  engine.StepFrame(1.0F / 60.0F);
  EXPECT_EQ(audio->activeVoices(), 0);
}

TEST_F(AudioSystemTest, WithoutAListenerSoundsInTheWorldAreNotHeard)
{
  audio->PlayAt("test/a", {1.0F, 0.0F, 0.0F});
  EXPECT_EQ(Mix(10)[0], 0);
  audio->Play2D("test/b");
  EXPECT_EQ(Mix(10)[0], 4000);
}
}  // namespace
