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
  // After every system's OnFixedStep of the same step.
  virtual void OnFixedStepDone() {}
  // Around every system's OnRender: what is set up for drawing and taken down after.
  virtual void OnBeforeRender() {}
  virtual void OnRender() {}
  virtual void OnAfterRender() {}
  virtual void OnFrameEnd() {}
};
}  // namespace Platform
