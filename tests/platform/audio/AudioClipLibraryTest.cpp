// Clips by resource path through SDL_mixer's decoders: the game's generated clips load;
// a missing or corrupt clip is reported once, by path, and then quietly gives nothing.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioDevice.h"
#include "platform/runtime/Resources.h"
#include "support/ConsoleCapture.h"

namespace
{
using namespace Platform;

// A 16-bit mono WAV at 44.1 kHz.
std::string MonoWav(const std::vector<int16_t>& _samples)
{
  std::string out;
  const auto put = [&](uint32_t _value, int _bytes)
  {
    for (int i = 0; i < _bytes; ++i)
    {
      out.push_back(static_cast<char>((_value >> (8 * i)) & 0xFFU));
    }
  };
  const auto data = static_cast<uint32_t>(_samples.size() * 2);
  out += "RIFF";
  put(36 + data, 4);
  out += "WAVEfmt ";
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(44100, 4);
  put(88200, 4);
  put(2, 2);
  put(16, 2);
  out += "data";
  put(data, 4);
  for (const int16_t sample : _samples)
  {
    put(static_cast<uint16_t>(sample), 2);
  }
  return out;
}

class AudioClipLibraryTest : public testing::Test
{
 protected:
  AudioClipLibraryTest()
  {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    device.Open({}, nullptr);
    previousRoot = Resources::Root();
    assets = std::filesystem::temp_directory_path() / ("cannonhill-clips-" + std::to_string(getpid()));
    std::filesystem::create_directories(assets / "audio");
    // The test's own assets folder first; the build's generated clips behind it.
    Resources::SetRoot(assets);
  }
  ~AudioClipLibraryTest() override
  {
    Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(assets);
  }
  void WriteAsset(const std::string& _path, const std::string& _bytes)
  {
    std::ofstream(assets / _path, std::ios::binary) << _bytes;
  }
  AudioClipLibrary Library()
  {
    return AudioClipLibrary([this](std::string_view _bytes, std::string& _error)
                            { return device.Decode(_bytes, _error); });
  }

  AudioDevice device;
  std::filesystem::path previousRoot;
  std::filesystem::path assets;
};

TEST_F(AudioClipLibraryTest, TheGeneratedClipsDecodeToTheirLength)
{
  ASSERT_TRUE(device.isOpen());
  AudioClipLibrary library = Library();
  struct Case
  {
    const char* path;
    float seconds;
  };
  for (const Case c : {Case{"audio/cannon_shot", 1.2F}, Case{"audio/engine_loop", 0.5F}, Case{"audio/click", 0.06F},
                       Case{"audio/music_menu", 18.2857F}, Case{"audio/music_race.ogg", 27.4286F}})
  {
    SCOPED_TRACE(c.path);
    const auto clip = library.Load(c.path);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->seconds(), c.seconds, 0.01F);
    EXPECT_EQ(library.Load(c.path), clip);  // loaded once, then shared
  }
}

TEST_F(AudioClipLibraryTest, AMissingOrCorruptClipIsReportedOnceByPathAndTheGameGoesOn)
{
  ASSERT_TRUE(device.isOpen());
  WriteAsset("audio/broken.ogg", "OggS this is not a Vorbis stream at all");
  WriteAsset("audio/empty.wav", "");
  AudioClipLibrary library = Library();
  struct Case
  {
    const char* path;
    const char* reason;
  };
  for (const Case c : {Case{"audio/nowhere", "not found"}, Case{"audio/broken", "cannot be decoded"},
                       Case{"audio/empty", "cannot be decoded"}, Case{"../escape", "not found"}})
  {
    SCOPED_TRACE(c.path);
    TestSupport::ConsoleCapture console;
    EXPECT_EQ(library.Load(c.path), nullptr);
    ASSERT_EQ(console.Lines().size(), 1U);
    EXPECT_EQ(console.Lines()[0].level, ConsoleLevel::Error);
    EXPECT_NE(console.Lines()[0].text.find(std::string("'") + c.path + "'"), std::string::npos);
    EXPECT_NE(console.Lines()[0].text.find(c.reason), std::string::npos) << console.Lines()[0].text;
    EXPECT_EQ(library.Load(c.path), nullptr);
    EXPECT_EQ(console.Lines().size(), 1U);  // once only
    EXPECT_TRUE(library.Failed(c.path));
  }
  // A WAV of the game's own assets folder decodes too (mono becomes both sides).
  WriteAsset("audio/tiny.wav", MonoWav({100, 200, 300, 400}));
  const auto own = library.Load("audio/tiny");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->frames(), 4);
  EXPECT_EQ(own->samples()[6], 400);
  EXPECT_EQ(own->samples()[7], 400);
}

TEST_F(AudioClipLibraryTest, WithoutADeviceNothingIsDecoded)
{
  device.Close();
  std::string error;
  EXPECT_FALSE(device.Decode("RIFF", error));
  EXPECT_EQ(error, "no audio device is open");
}
}  // namespace
