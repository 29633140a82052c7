// The desktop settings in use: the command line's overrides are used for the run and
// never written back, a change the player makes is saved and wins over an override of
// the same value, and what is in use reaches the input, the sound and the frame rate.

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/AtomicFile.h"
#include "data/DesktopSettingsSystem.h"
#include "data/MemoryFileSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/InputSystem.h"
#include "platform/runtime/Runtime.h"

namespace
{
using namespace Morvel;
using Json = nlohmann::json;
constexpr const char* FOLDER = "/config/cannonhill";
constexpr const char* PATH = "/config/cannonhill/settings.json";

class DesktopSettingsSystemTest : public ::testing::Test
{
 protected:
  DesktopSettingsSystemTest()
  {
    std::string error;
    AtomicFile::Replace(files, PATH,
                        R"({"window":{"width":800,"height":600},"display":{"frameRateCap":120,"fullscreen":true},)"
                        R"("gamepad":{"deadZone":0.3},"audio":{"music":0.5}})",
                        error);
    input = &engine.AddSystem(std::make_unique<Platform::InputSystem>());
    audio = &engine.AddSystem(std::make_unique<Platform::AudioSystem>(Platform::AudioDeviceSettings{}));
  }
  ~DesktopSettingsSystemTest() override { Platform::Application::SetTargetFrameRate(-1); }

  DesktopSettingsSystem& Start(DesktopSettingsSystem::Overrides _overrides)
  {
    auto& system = engine.AddSystem(std::make_unique<DesktopSettingsSystem>(engine, _overrides, files, FOLDER));
    system.Apply();
    return system;
  }
  Json File()
  {
    std::string text;
    files.ReadFile(PATH, text);
    return Json::parse(text);
  }

  MemoryFileSystem files;
  Platform::Engine engine;
  Platform::InputSystem* input = nullptr;
  Platform::AudioSystem* audio = nullptr;
};

TEST_F(DesktopSettingsSystemTest, WhatIsInUseReachesTheRun)
{
  DesktopSettingsSystem& desktop = Start({});
  EXPECT_EQ(DesktopSettingsSystem::Current(), &desktop);
  EXPECT_FLOAT_EQ(input->stickDeadZone(), 0.3F);
  EXPECT_FLOAT_EQ(audio->GroupVolume(Platform::eAudioGroup::Music), 0.5F);
  EXPECT_EQ(Platform::Application::targetFrameRate(), 120);
  desktop.Change([](DesktopSettings::Values& _v) { _v.frameRateCap = 0; });
  EXPECT_EQ(Platform::Application::targetFrameRate(), -1) << "no cap";
  EXPECT_EQ(File()["display"]["frameRateCap"], 0);
}

TEST_F(DesktopSettingsSystemTest, OverridesAreUsedForTheRunAndNeverWrittenBackUnlessThePlayerChangesThem)
{
  DesktopSettingsSystem::Overrides overrides;
  overrides.windowWidth = 1280;
  overrides.windowHeight = 720;
  overrides.fullscreen = false;
  overrides.frameRateCap = 30;
  DesktopSettingsSystem& desktop = Start(overrides);
  const DesktopSettings::Values inUse = desktop.Effective();
  EXPECT_EQ(inUse.windowWidth, 1280);
  EXPECT_FALSE(inUse.fullscreen);
  EXPECT_EQ(Platform::Application::targetFrameRate(), 30);
  EXPECT_EQ(desktop.Saved().frameRateCap, 120);

  // Another value changed: the file keeps the saved ones, not the overrides.
  desktop.Change([](DesktopSettings::Values& _v) { _v.musicVolume = 0.9F; });
  Json file = File();
  EXPECT_EQ(file["audio"]["music"], 0.9);
  EXPECT_EQ(file["window"]["width"], 800);
  EXPECT_EQ(file["display"]["frameRateCap"], 120);
  EXPECT_EQ(file["display"]["fullscreen"], true);
  // Without a window there is nothing to place, and a size set for the run is not kept.
  desktop.SaveWindowPlacement();
  EXPECT_EQ(File()["window"]["width"], 800);

  // The player's own choice wins over the override of that value, and is kept.
  desktop.Change([](DesktopSettings::Values& _v) { _v.frameRateCap = 144; });
  EXPECT_EQ(Platform::Application::targetFrameRate(), 144);
  EXPECT_FALSE(desktop.GetOverrides().frameRateCap.has_value());
  EXPECT_EQ(File()["display"]["frameRateCap"], 144);
  EXPECT_EQ(desktop.Effective().windowWidth, 1280) << "the other overrides hold";
}
}  // namespace
