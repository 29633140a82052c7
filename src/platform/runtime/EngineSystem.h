#pragma once
// EngineSystem: a subsystem the engine drives at fixed points of each frame (input
// before everything, physics in each fixed step, rendering after the late updates).
// The engine owns its systems and removes them after every scene has gone, so
// components can still unregister from them in OnDestroy.

namespace Platform
{
class EngineSystem
{
 public:
  virtual ~EngineSystem() = default;
  virtual void OnFrameStart() {}
  // After the components' FixedUpdate, with the fixed step length.
  virtual void OnFixedStep(float /*_step*/) {}
  virtual void OnRender() {}
  virtual void OnFrameEnd() {}
};
}  // namespace Platform
