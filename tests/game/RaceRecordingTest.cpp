// A whole race recorded through SDL's disk audio driver, the game pacing the sound by its
// frames: the file holds the race's length of sound, the cannon's shots stand out as
// bursts at the frames where the race fired them, and with the effects (and music) at
// zero the file is silence.

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/GlobalEvents.h"
#include "core/SingletonTimeManager.h"
#include "game/GameAudio.h"
#include "game/content/RaceSimulation.h"
#include "platform/audio/AudioFormat.h"
#include "platform/runtime/Time.h"
#include "race/finale/CannonLauncher.h"

namespace
{
using namespace Morvel;

constexpr double RATE = Platform::AudioFormat::SAMPLE_RATE;
constexpr double FRAME = 1.0 / 60.0;

struct Recording
{
  std::vector<int16_t> samples;  // interleaved stereo, as the driver wrote them
  std::vector<double> shots;     // game seconds at the end of each frame a shot was fired in
  double raceSeconds = 0.0;
};

// Plays level 1 (seed 4) to its end with the given volumes, recording through the disk
// driver; at most _maxSeconds of game time.
Recording Record(float _music, float _effects, double _maxSeconds)
{
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("cannonhill-race-" + std::to_string(getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  GlobalEvents::ResetForTests();
  SingletonTimeManager::ResetForTests();
  Singleton<>::ResetApplicationQuittingForTests();
  Recording recording;
  {
    auto engine = std::make_unique<Platform::Engine>();
    Platform::AudioDeviceSettings device;
    device.pacing = Platform::eAudioPacing::GameClock;
    device.bufferFrames = GameAudio::BUFFER_FRAMES;
    auto& audio = engine->AddSystem(std::make_unique<Platform::AudioSystem>(device));
    EXPECT_EQ(audio.device().driver(), "disk");
    GameAudio::ApplyVolumes(audio, {_music, _effects});
    auto simulation = std::make_unique<RaceSimulation>(*engine, RaceSimulation::Options{1, 4});
    EXPECT_TRUE(simulation->Boot());
    int shots = 0;
    while (!simulation->Ended() && Platform::Time::unscaledTime() < _maxSeconds)
    {
      simulation->Frame();
      const CannonLauncher* cannon = engine->FindObjectOfType<CannonLauncher>();
      if (cannon != nullptr && cannon->NumShots() > shots)
      {
        shots = cannon->NumShots();
        recording.shots.push_back(Platform::Time::unscaledTime());
      }
    }
    recording.raceSeconds = Platform::Time::unscaledTime();
    EXPECT_EQ(audio.device().underruns(), 0);
    EXPECT_EQ(audio.device().droppedFrames(), 0U);
    simulation.reset();
    engine.reset();  // closes the device: the file is complete
  }
  GlobalEvents::ResetForTests();
  Singleton<>::ResetApplicationQuittingForTests();
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  recording.samples.resize(bytes.size() / sizeof(int16_t));
  std::memcpy(recording.samples.data(), bytes.data(), recording.samples.size() * sizeof(int16_t));
  if (std::getenv("CANNONHILL_KEEP_RECORDING") == nullptr)
  {
    std::filesystem::remove(file);
  }
  return recording;
}

// Root mean square of both sides over [_from, _to) seconds of the file; with _edges, of
// the sample-to-sample change, which keeps the hiss of a blast and drops the hum of the
// engines.
double Rms(const Recording& _recording, double _from, double _to, bool _edges = false)
{
  const auto first = static_cast<size_t>(std::max(0.0, _from) * RATE);
  const auto last = std::min(static_cast<size_t>(std::max(0.0, _to) * RATE), _recording.samples.size() / 2);
  double sum = 0.0;
  for (size_t frame = std::max<size_t>(first, 1); frame < last; ++frame)
  {
    const double left = _recording.samples[2 * frame] - (_edges ? _recording.samples[2 * frame - 2] : 0);
    const double right = _recording.samples[2 * frame + 1] - (_edges ? _recording.samples[2 * frame - 1] : 0);
    sum += left * left + right * right;
  }
  return last > first ? std::sqrt(sum / static_cast<double>(2 * (last - first))) : 0.0;
}

TEST(RaceRecordingTest, TheCannonShotsAreBurstsAtTheFramesTheyWereFiredIn)
{
  const Recording recording = Record(0.0F, 1.0F, 60.0);
  ASSERT_GE(recording.shots.size(), 20U);
  // The file holds the race's time of sound, its frames played one after another with no
  // gap: the race sounds to its last frame and not beyond (the device may add a few
  // buffers of silence while it closes).
  const double fileSeconds = static_cast<double>(recording.samples.size() / 2) / RATE;
  size_t lastSound = recording.samples.size();
  while (lastSound > 0 && recording.samples[lastSound - 1] == 0)
  {
    --lastSound;
  }
  const double buffer = GameAudio::BUFFER_FRAMES / RATE;
  EXPECT_NEAR(static_cast<double>(lastSound / 2) / RATE, recording.raceSeconds, buffer + 0.001);
  EXPECT_LE(fileSeconds, recording.raceSeconds + 0.25);

  // A shot's sound starts with the block of the frame it was fired in (the frame before
  // the recorded time); the driver may have written up to one buffer ahead of it. A
  // burst: the blast's hiss rises over what came just before. Half a second later (no
  // shot) the same measure stays level.
  const auto rise = [&](double _at)
  { return Rms(recording, _at, _at + 0.12, true) / (Rms(recording, _at - 0.15, _at - 0.02, true) + 1.0); };
  std::vector<double> atShots;
  std::vector<double> between;
  std::string missed;
  for (const double shot : recording.shots)
  {
    atShots.push_back(rise(shot - FRAME));
    between.push_back(rise(shot - FRAME + 0.5));
    if (atShots.back() < 1.25)
    {
      missed += " " + std::to_string(shot);
    }
  }
  const auto median = [](std::vector<double> _values)
  {
    std::nth_element(_values.begin(), _values.begin() + static_cast<long>(_values.size() / 2), _values.end());
    return _values[_values.size() / 2];
  };
  const size_t heard =
      static_cast<size_t>(std::count_if(atShots.begin(), atShots.end(), [](double _r) { return _r >= 1.25; }));
  EXPECT_GE(heard * 10, recording.shots.size() * 9) << "shots not heard at:" << missed;
  EXPECT_GT(median(atShots), 3.0 * median(between));
  // Between the shots' bursts, the race still sounds (engines): not a file of shots only.
  EXPECT_GT(Rms(recording, 1.0, recording.shots.front() - 0.2), 30.0);
}

TEST(RaceRecordingTest, WithTheEffectsAtZeroTheRecordingIsSilence)
{
  const Recording recording = Record(0.0F, 0.0F, 12.0);
  ASSERT_FALSE(recording.shots.empty());
  ASSERT_GE(recording.samples.size(), static_cast<size_t>(11.9 * RATE * 2));
  EXPECT_TRUE(std::all_of(recording.samples.begin(), recording.samples.end(), [](int16_t _s) { return _s == 0; }));
}
}  // namespace
