#include "game/GameApp.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/DebugUtils.h"
#include "data/DataFolder.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Random.h"

namespace Morvel
{
namespace
{
constexpr float HEADLESS_FRAME_SECONDS = 1.0F / 60.0F;

bool HasDisplay()
{
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

int RunHeadless(const LaunchOptions& _options)
{
  Platform::Engine engine;
  const int64_t frames = _options.frames.value_or(1);
  for (int64_t i = 0; i < frames && !engine.QuitRequested(); ++i)
  {
    engine.StepFrame(HEADLESS_FRAME_SECONDS);
  }
  engine.Quit();
  return 0;
}
}  // namespace

int RunGame(const LaunchOptions& _options)
{
  if (_options.showVersion)
  {
    std::printf("cannonhill %s\n", Platform::Application::version().c_str());
    return 0;
  }
  DataFolder::SetOverride(_options.dataDir);
  DebugUtils::ApplyLogLevelFromEnvironment();
  if (_options.logLevel)
  {
    DebugUtils::GlobalMinLogLevel =
        DebugUtils::ParseLogLevel(*_options.logLevel).value_or(DebugUtils::GlobalMinLogLevel);
  }
  if (_options.seed)
  {
    Platform::Random::InitState(*_options.seed);
  }
  if (_options.headless)
  {
    return RunHeadless(_options);
  }
  if (!HasDisplay())
  {
    Platform::Console::Error(
        "cannonhill: no display found (DISPLAY and WAYLAND_DISPLAY are unset). "
        "Run with --headless to play without a window.");
    return 2;
  }
  Platform::Console::Error("cannonhill: this build has no window backend yet; run with --headless.");
  return 2;
}
}  // namespace Morvel
