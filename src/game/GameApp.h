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
// The race line of --headless --race is played on an engine set up this way.
Platform::RenderSystem& AddHeadlessSystems(Platform::Engine& _engine);
}  // namespace Morvel
