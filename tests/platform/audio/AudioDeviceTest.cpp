// The game-clock device recording to a file through SDL's disk driver: a game that runs
// ahead of a slow audio thread waits for room in the queue instead of losing sound, so
// the file holds every frame it queued, in order.

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/audio/AudioDevice.h"

namespace
{
using namespace Platform;

TEST(AudioDeviceTest, AGameAheadOfASlowAudioThreadWaitsForRoomAndLosesNoSound)
{
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("cannonhill-device-" + std::to_string(getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "20", 1);  // a buffer of 512 frames (11.6 ms) every 20 ms
  constexpr int CHUNK = 735;              // a frame at 60 Hz
  constexpr int CHUNKS = 30;              // half a second: five times the queue
  {
    AudioDevice device;
    AudioDeviceSettings settings;
    settings.pacing = eAudioPacing::GameClock;
    settings.bufferFrames = 512;
    settings.maxQueuedSeconds = 0.1F;
    ASSERT_TRUE(device.Open(settings, nullptr));
    ASSERT_EQ(device.driver(), "disk");
    std::vector<int16_t> chunk(2 * CHUNK);
    for (int i = 0; i < CHUNKS; ++i)
    {
      chunk.assign(chunk.size(), static_cast<int16_t>(100 + i));
      device.Queue(chunk.data(), CHUNK);
    }
    EXPECT_EQ(device.droppedFrames(), 0U);
    device.Close();
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(file);
  std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
  ASSERT_GE(samples.size(), static_cast<size_t>(2 * CHUNK * CHUNKS));
  for (int i = 0; i < CHUNKS; ++i)
  {
    const size_t first = static_cast<size_t>(2 * CHUNK * i);
    EXPECT_EQ(samples[first], 100 + i) << "frame " << i;
    EXPECT_EQ(samples[first + 2 * CHUNK - 1], 100 + i) << "frame " << i;
  }
}
}  // namespace
