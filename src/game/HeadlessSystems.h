#pragma once
// HeadlessSystems: the engine systems of a run without a window: rendering on the null
// backend, then input, then the interface (after the input, so input reaches the interface
// in the frame it happened). `cannonhill --headless` is set up through this, and so are the
// benchmarks, so that they measure what the game runs.

namespace Platform
{
class Engine;
class RenderSystem;
}  // namespace Platform

namespace Morvel
{
class HeadlessSystems
{
 public:
  // A headless frame: one sixtieth of a second of game time.
  static constexpr float FRAME_SECONDS = 1.0F / 60.0F;

  static Platform::RenderSystem& AddTo(Platform::Engine& _engine);
};
}  // namespace Morvel
