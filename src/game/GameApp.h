#pragma once
// GameApp: one run of the game from the command line to the exit code.

#include "game/LaunchOptions.h"

namespace Platform
{
class Engine;
class RenderSystem;
}  // namespace Platform

namespace Morvel
{
int RunGame(const LaunchOptions& _options);

// The systems of a run without a window: the null renderer, the input and the interface.
// The race line of --headless --race is played on an engine set up this way, and so are
// the benchmarks, so that they measure what the game runs.
Platform::RenderSystem& AddHeadlessSystems(Platform::Engine& _engine);
// The length of every frame of a headless run: one sixtieth of a second of game time.
inline constexpr float HEADLESS_FRAME_SECONDS = 1.0F / 60.0F;
}  // namespace Morvel
