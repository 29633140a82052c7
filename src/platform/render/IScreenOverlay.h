#pragma once
// IScreenOverlay: an engine system that draws flat on the screen over the 3D scene (the
// screen interface, the desktop's notices). The RenderSystem asks each such system, in
// the order they were added and once per frame after gathering the cameras, to add its
// drawing, so later ones draw over earlier ones; the render layer so never needs to know
// the interface's types.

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
