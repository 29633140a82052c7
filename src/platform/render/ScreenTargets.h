#pragma once
// ScreenTargets: where flat screen drawing goes in the frame being built. Drawing meant
// for a camera lands right after that camera's view (later cameras draw over it); the
// rest lands in the overlay, drawn over every camera. The RenderSystem makes one each
// frame, after the cameras' passes exist, and hands it to the engine's screen overlay.

#include <span>
#include <utility>

#include "platform/render/RenderFrame.h"
#include "platform/render/ScreenDrawList.h"

namespace Platform
{
class Camera;
class IInsetCollector;

class ScreenTargets
{
 public:
  // _passes pairs each camera with the index of its pass in _frame.passes; the caller
  // keeps the list while the targets are in use.
  ScreenTargets(RenderFrame& _frame, std::span<const std::pair<const Camera*, size_t>> _passes,
                IInsetCollector* _insets = nullptr)
      : m_frame(_frame), m_passes(_passes), m_insets(_insets)
  {
  }

  // The list drawn after _camera's view; the overlay for none, or for a camera that
  // draws nothing this frame (disabled or gone).
  ScreenDrawList For(const Camera* _camera);
  ScreenDrawList Overlay() { return {m_frame, m_frame.overlayItems, m_insets}; }
  int width() const { return m_frame.width; }
  int height() const { return m_frame.height; }

 private:
  RenderFrame& m_frame;
  std::span<const std::pair<const Camera*, size_t>> m_passes;
  IInsetCollector* m_insets = nullptr;
};
}  // namespace Platform
