// Clips by resource path through SDL_mixer's decoders: the game's generated clips load;
// a missing or corrupt clip is reported once, by path, and then quietly gives nothing;
// clips decoded ahead on the library's thread and kept for the process are the same.

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/audio/AudioClipCache.h"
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
  // Appends the low byte first, as RIFF files require: 44100 (0xAC44) in four bytes becomes 44 AC
  // 00 00.
  const auto put = [&](uint32_t _value, int _bytes)
  {
    for (int i = 0; i < _bytes; ++i)
    {
      out.push_back(static_cast<char>((_value >> (8 * i)) & 0xFFU));
    }
  };
  const auto data = static_cast<uint32_t>(_samples.size() * 2);
  out += "RIFF";
  // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
  // and 8 for the data chunk's header make 36, plus the samples.
  put(36 + data, 4);
  out += "WAVEfmt ";
  put(16, 4);
  // Format 1 is plain PCM, followed by one channel, the sample rate, bytes per second (44100 * 2),
  // bytes per frame and bits per sample.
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

// Gives each test an open device to decode with and a temporary assets folder as the resource
// root. The libraries it hands out call back into the fixture's device, so they must not outlive
// it; as locals of a test body they are gone before the fixture is.
class AudioClipLibraryTest : public testing::Test
{
 protected:
  AudioClipLibraryTest()
  {
    // Has to come before Open. The final 0 keeps a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    device.Open({}, nullptr);
    previousRoot = Resources::Root();
    // The process id keeps test processes running at the same time out of each other's folder.
    assets = std::filesystem::temp_directory_path() / ("cannonhill-clips-" + std::to_string(getpid()));
    std::filesystem::create_directories(assets / "audio");
    // The test's own assets folder first; the build's generated clips behind it.
    Resources::SetRoot(assets);
  }
  ~AudioClipLibraryTest() override
  {
    // The root is shared by the whole process, so it must stop pointing at this folder before the
    // folder is deleted.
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

  // Counts the decodes, from whichever thread.
  AudioClipLibrary CountingLibrary(AudioClipCache* _cache)
  {
    return AudioClipLibrary(
        [this](std::string_view _bytes, std::string& _error)
        {
          ++decodes;
          return device.Decode(_bytes, _error);
        },
        _cache);
  }

  AudioDevice device;
  // Atomic because preloading decodes on the library's thread while Load may decode on the test's.
  std::atomic<int> decodes{0};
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
  // The last path carries its extension and the others do not; both forms must find the clip.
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
  // The broken and empty files exist, so their reason must be the decoding, while the other two
  // paths lead to no file.
  for (const Case c : {Case{"audio/nowhere", "not found"}, Case{"audio/broken", "cannot be decoded"},
                       Case{"audio/empty", "cannot be decoded"}, Case{"../escape", "not found"}})
  {
    SCOPED_TRACE(c.path);
    // A new capture for each case, so the line counts below start from zero.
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
  // Samples are interleaved left and right, so the fourth frame sits at indexes 6 and 7.
  EXPECT_EQ(own->samples()[6], 400);
  EXPECT_EQ(own->samples()[7], 400);
}

TEST_F(AudioClipLibraryTest, PreloadedAndSharedClipsAreTheLoadedOnesDecodedOncePerFile)
{
  ASSERT_TRUE(device.isOpen());
  WriteAsset("audio/broken.ogg", "OggS this is not a Vorbis stream at all");
  WriteAsset("audio/tiny.wav", MonoWav({100, 200, 300, 400}));
  AudioClipCache cache;
  TestSupport::ConsoleCapture console;
  std::shared_ptr<const AudioClip> shot;
  {
    AudioClipLibrary first = CountingLibrary(&cache);
    // Five requests name four files. One does not exist and one is asked for twice, which leaves
    // three decodes: the shot, the broken file and the tiny one.
    first.Preload({"audio/cannon_shot", "audio/nowhere", "audio/broken", "audio/tiny", "audio/cannon_shot"});
    EXPECT_TRUE(console.Lines().empty()) << "faults are told when the clip is asked for";
    shot = first.Load("audio/cannon_shot");
    ASSERT_NE(shot, nullptr);
    EXPECT_NEAR(shot->seconds(), 1.2F, 0.01F);
    EXPECT_EQ(first.Load("audio/tiny")->frames(), 4);
    for (const char* missing : {"audio/nowhere", "audio/broken"})
    {
      SCOPED_TRACE(missing);
      EXPECT_EQ(first.Load(missing), nullptr);
      EXPECT_EQ(first.Load(missing), nullptr);
      EXPECT_TRUE(first.Failed(missing));
    }
    // Four failed loads give two lines, in the order of the Load calls. The count is asserted
    // because both lines are indexed next.
    ASSERT_EQ(console.Lines().size(), 2U);
    EXPECT_NE(console.Lines()[0].text.find("not found"), std::string::npos);
    EXPECT_NE(console.Lines()[1].text.find("cannot be decoded"), std::string::npos);
    EXPECT_EQ(decodes, 3) << "each file once, the clip asked twice included";
  }
  // The next engine's library takes the kept clips; a file changed on disk is decoded again.
  WriteAsset("audio/tiny.wav", MonoWav({-5, -6}));
  AudioClipLibrary second = CountingLibrary(&cache);
  EXPECT_EQ(second.Load("audio/cannon_shot"), shot);
  const auto tiny = second.Load("audio/tiny");
  ASSERT_NE(tiny, nullptr);
  EXPECT_EQ(tiny->frames(), 2);
  // Index 3 is the right side of the second frame: -6 now, where the old file held 200.
  EXPECT_LT(tiny->samples()[3], 0) << "the new file's samples";
  EXPECT_EQ(decodes, 4);
  // A library without the cache decodes for itself.
  AudioClipLibrary own = CountingLibrary(nullptr);
  // The first clip is still held by shot, so a newly decoded one cannot happen to get the same
  // address.
  EXPECT_NE(own.Load("audio/cannon_shot"), shot);
  EXPECT_EQ(decodes, 5);
}

TEST_F(AudioClipLibraryTest, ALibraryGoneWhilePreloadingStopsCleanlyAndLoadsWhatItNeeds)
{
  ASSERT_TRUE(device.isOpen());
  {
    AudioClipLibrary library = CountingLibrary(nullptr);
    // The longest clip goes first, which makes it likely that the thread is still busy when the
    // scope ends. The destructor must end that work, since the decoder uses the fixture.
    library.Preload({"audio/music_race", "audio/music_menu", "audio/cannon_shot"});
  }
  AudioClipLibrary library = CountingLibrary(nullptr);
  library.Preload({"audio/music_menu", "audio/cannon_shot"});
  // How far the thread got depends on timing, so the loads are checked and the number of decodes
  // is not.
  library.StopPreloading();
  EXPECT_NE(library.Load("audio/cannon_shot"), nullptr) << "a clip not reached is decoded when asked for";
  EXPECT_NE(library.Load("audio/music_menu"), nullptr);
}

TEST_F(AudioClipLibraryTest, WithoutADeviceNothingIsDecoded)
{
  device.Close();
  std::string error;
  EXPECT_FALSE(device.Decode("RIFF", error));
  // The message names the device and not the malformed bytes, which tells this refusal from a
  // failed decode.
  EXPECT_EQ(error, "no audio device is open");
}
}  // namespace
