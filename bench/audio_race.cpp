// The sound's cost and delay.
//
// 1. A whole headless race of one progress level (first argument, 11 by default: Level06,
//    the heaviest scene, five cars with their engines, the cannon firing every second),
//    played in this run with the same seed without the audio system and with it (paced
//    by the game's frames, so every sample of the race is mixed on the game's thread, as
//    a headless recording does). Printed: the game thread's CPU time per frame of each and
//    their ratio (the fastest of three runs of each, taken in turn), and the audio
//    system's own share (placing the sources and mixing), timed inside the frame by
//    marks around it. The clips are decoded before the race, as the level does.
// 2. The delay from a trigger (Play2D of a clip) to the mix that carries it, with the
//    device pacing a windowed game uses, on SDL's dummy driver (which asks for buffers
//    at the card's rate), for three buffer sizes. The sound reaches the speaker one
//    buffer after it is mixed, at the earliest: that estimate is printed beside it.
//
// Run: SDL_AUDIODRIVER=dummy ./build/bench/bench_audio_race [level]

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <time.h>

#include "core/GlobalEvents.h"
#include "core/Singleton.h"
#include "game/GameAudio.h"
#include "game/content/RaceSimulation.h"
#include "game/content/RaceSoundClips.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioFormat.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/Runtime.h"

namespace
{
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration _d) { return std::chrono::duration<double>(_d).count(); }

// CPU time of the calling thread: a machine shared with other work slows the wall clock,
// much less this. The paced mix runs on the game's thread, so it is all counted.
double ThreadSeconds()
{
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Marks the end of the frame on either side of the audio system.
class FrameEndMark final : public Platform::EngineSystem
{
 public:
  explicit FrameEndMark(const FrameEndMark* _from = nullptr) : m_from(_from) {}
  double at = 0.0;
  double since = 0.0;
  void OnFrameEnd() override
  {
    at = ThreadSeconds();
    since += m_from != nullptr ? at - m_from->at : 0.0;
  }

 private:
  const FrameEndMark* m_from;
};

struct RaceResult
{
  double wall = 0.0;
  double audio = 0.0;
  long frames = 0;
  int peakVoices = 0;
};

RaceResult RunRace(int _level, bool _withAudio)
{
  Morvel::GlobalEvents::ResetForTests();
  Morvel::Singleton<>::ResetApplicationQuittingForTests();
  Platform::Engine engine;
  engine.AddSystem(std::make_unique<Platform::RenderSystem>(std::make_unique<Platform::NullRenderBackend>()));
  auto& before = engine.AddSystem(std::make_unique<FrameEndMark>());
  Platform::AudioSystem* audio = nullptr;
  if (_withAudio)
  {
    Platform::AudioDeviceSettings device;
    device.pacing = Platform::eAudioPacing::GameClock;
    device.bufferFrames = Morvel::GameAudio::BUFFER_FRAMES;
    audio = &engine.AddSystem(std::make_unique<Platform::AudioSystem>(device));
    Morvel::GameAudio::ApplyVolumes(*audio, {});
    // As a level does when it loads: no clip is decoded during the race.
    for (const std::string_view clip : Morvel::RaceSoundClips::ALL)
    {
      audio->Clip(clip);
    }
  }
  auto& after = engine.AddSystem(std::make_unique<FrameEndMark>(&before));
  Morvel::RaceSimulation race(engine, {_level, 7});
  RaceResult result;
  if (!race.Boot())
  {
    return result;
  }
  const double begin = ThreadSeconds();
  while (!race.Ended() && !race.OutOfTime())
  {
    race.Frame();
    ++result.frames;
    if (audio != nullptr)
    {
      result.peakVoices = std::max(result.peakVoices, audio->activeVoices());
    }
  }
  result.wall = ThreadSeconds() - begin;
  result.audio = after.since;
  engine.Quit();
  return result;
}

struct Latency
{
  double median = 0.0;
  double worst = 0.0;
  double callbackGap = 0.0;
};

// Triggers a clip at random moments and times how long until a mixed block carries it.
Latency MeasureLatency(int _bufferFrames)
{
  Platform::AudioMixer mixer(Platform::AudioFormat::SAMPLE_RATE);
  std::mutex lock;
  std::atomic<bool> armed{false};
  Clock::time_point trigger;
  std::vector<double> delays;
  std::vector<double> gaps;
  Clock::time_point lastCallback{};
  Platform::AudioDevice device;
  Platform::AudioDeviceSettings settings;
  settings.bufferFrames = _bufferFrames;
  const auto clip = Platform::AudioClip::FromMono("bench/click", std::vector<int16_t>(2000, 12000));
  device.Open(settings,
              [&](int16_t* _out, int _frames)
              {
                std::lock_guard<std::mutex> guard(lock);
                const auto now = Clock::now();
                if (lastCallback != Clock::time_point{})
                {
                  gaps.push_back(Seconds(now - lastCallback));
                }
                lastCallback = now;
                mixer.Render(_out, _frames);
                if (armed && _out[0] != 0)
                {
                  delays.push_back(Seconds(now - trigger));
                  armed = false;
                }
              });
  uint32_t random = 12345;
  for (int i = 0; i < 40; ++i)
  {
    random = random * 1664525U + 1013904223U;
    std::this_thread::sleep_for(std::chrono::microseconds(20000 + random % 30000));
    std::lock_guard<std::mutex> guard(lock);
    mixer.StopAll();
    mixer.Play({clip});
    trigger = Clock::now();
    armed = true;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  device.Close();
  Latency result;
  if (delays.empty() || gaps.empty())
  {
    return result;
  }
  std::sort(delays.begin(), delays.end());
  std::sort(gaps.begin(), gaps.end());
  result.median = delays[delays.size() / 2];
  result.worst = delays.back();
  result.callbackGap = gaps[gaps.size() / 2];
  return result;
}
}  // namespace

int main(int _argc, char** _argv)
{
  const int level = _argc > 1 ? std::max(1, std::atoi(_argv[1])) : 11;
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Platform::Console::SetSink([](Platform::ConsoleLevel, std::string_view) {});
  RunRace(level, true);  // warm-up: caches, first-use allocations
  // The machine may be shared: the fastest of three runs of each, taken in turn.
  RaceResult silent;
  RaceResult sounding;
  for (int round = 0; round < 3; ++round)
  {
    const RaceResult quiet = RunRace(level, false);
    const RaceResult loud = RunRace(level, true);
    if (silent.frames == 0 || quiet.wall < silent.wall)
    {
      silent = quiet;
    }
    if (sounding.frames == 0 || loud.wall < sounding.wall)
    {
      sounding = loud;
    }
  }
  Platform::Console::SetSink({});
  if (silent.frames == 0 || sounding.frames == 0)
  {
    std::printf("audio_race: the race did not run\n");
    return 1;
  }
  const double silentFrame = silent.wall / static_cast<double>(silent.frames);
  const double soundFrame = sounding.wall / static_cast<double>(sounding.frames);
  std::printf("audio_race: level %d, %ld frames\n", level, sounding.frames);
  std::printf("  race without audio:          %.1f us a frame\n", silentFrame * 1e6);
  std::printf("  race with audio:             %.1f us a frame (ratio %.3f)\n", soundFrame * 1e6,
              soundFrame / silentFrame);
  std::printf("  audio system in the frame:   %.1f us a frame (%.1f%% of it), up to %d voices at once\n",
              sounding.audio / static_cast<double>(sounding.frames) * 1e6, 100.0 * sounding.audio / sounding.wall,
              sounding.peakVoices);
  for (const int buffer : {512, Morvel::GameAudio::BUFFER_FRAMES, 2048})
  {
    const Latency latency = MeasureLatency(buffer);
    const double bufferMs = 1000.0 * buffer / Platform::AudioFormat::SAMPLE_RATE;
    std::printf(
        "  buffer %4d (%.1f ms): trigger to mix %.1f ms median, %.1f ms worst; callbacks every %.1f ms; "
        "to the speaker about %.1f ms\n",
        buffer, bufferMs, latency.median * 1000.0, latency.worst * 1000.0, latency.callbackGap * 1000.0,
        latency.median * 1000.0 + bufferMs);
  }
  return 0;
}
