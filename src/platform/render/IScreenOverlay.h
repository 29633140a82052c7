#pragma once
// IScreenOverlay: an engine system that draws flat on the screen over the 3D scene (the
// screen interface). The RenderSystem asks the engine's first such system, once per
// frame after gathering the cameras, to add its drawing; the render layer so never
// needs to know the interface's types.

namespace Platform
{
class ScreenTargets;

class IScreenOverlay
{
 public:
  virtual ~IScreenOverlay() = default;
  virtual void CollectScreen(ScreenTargets& _targets) = 0;
};
}  // namespace Platform
