// Every clip the game names is made by the build and decodes: a renamed recipe or a typo
// in a path would otherwise only show as a missing sound, reported at run time.

#include <cstdlib>

#include <gtest/gtest.h>

#include "game/content/RaceSoundClips.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioDevice.h"
#include "support/ConsoleCapture.h"

namespace
{
TEST(RaceSoundClipsTest, EveryClipTheGameNamesLoads)
{
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Platform::AudioDevice device;
  ASSERT_TRUE(device.Open({}, nullptr));
  Platform::AudioClipLibrary library([&](std::string_view _bytes, std::string& _error)
                                     { return device.Decode(_bytes, _error); });
  TestSupport::ConsoleCapture console;
  for (const std::string_view path : Morvel::RaceSoundClips::ALL)
  {
    SCOPED_TRACE(path);
    const auto clip = library.Load(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->seconds(), 0.04F);
  }
  EXPECT_TRUE(console.Lines().empty());
}
}  // namespace
