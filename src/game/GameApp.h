#pragma once
// GameApp: one run of the game from the command line to the exit code.

#include "game/LaunchOptions.h"

namespace Morvel
{
int RunGame(const LaunchOptions& _options);
}  // namespace Morvel
