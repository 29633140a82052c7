#pragma once
// StillFrameSkipper: a backend in front of the window's backend that does not draw a
// frame again when it would show the same picture as the one on screen (a screen with
// nothing moving: the terms, a settings page, the start screen between animations). A
// software renderer spends most of a core drawing a still screen sixty times a second;
// this costs a digest of the frame's records instead. The frame is drawn anyway when the
// desktop asks for the window's picture (shown, uncovered, resized) and at least every
// MAX_HOLD, so nothing the digest could miss stays on screen for long.

#include <chrono>
#include <cstdint>
#include <memory>

#include "platform/render/IRenderBackend.h"

namespace Platform
{
class Window;

class StillFrameSkipper final : public IRenderBackend
{
 public:
  static constexpr std::chrono::milliseconds MAX_HOLD{500};

  StillFrameSkipper(std::unique_ptr<IRenderBackend> _drawer, Window* _window);

  const char* name() const override { return m_drawer->name(); }
  int width() const override { return m_drawer->width(); }
  int height() const override { return m_drawer->height(); }
  void Submit(const RenderFrame& _frame) override;
  PixelImage Capture() override { return m_drawer->Capture(); }
  RenderStats lastStats() const override { return m_drawer->lastStats(); }
  void KeepFrames(bool _every) override { m_drawer->KeepFrames(_every); }
  // The next frame is drawn even if it is still: a frame kept for a picture must be drawn.
  void KeepNextFrame() override
  {
    m_keepAsked = true;
    m_drawer->KeepNextFrame();
  }

  // Frames handed on to be drawn, and frames left out as still.
  uint64_t drawnFrames() const { return m_drawn; }
  uint64_t skippedFrames() const { return m_skipped; }

 private:
  std::unique_ptr<IRenderBackend> m_drawer;
  Window* m_window;  // none: only the digest and the hold decide
  bool m_any = false;
  bool m_keepAsked = false;
  uint64_t m_shown = 0;  // the digest of the frame on screen
  std::chrono::steady_clock::time_point m_shownAt{};
  uint64_t m_drawn = 0;
  uint64_t m_skipped = 0;
};
}  // namespace Platform
