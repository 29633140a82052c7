#pragma once
// IRenderBackend: what the RenderSystem hands its prepared frames to. Two backends
// exist: the OpenGL 3.3 one that draws into the game window, and the null one for
// headless runs, which draws nothing but counts the same work.

#include "platform/render/PixelImage.h"
#include "platform/render/RenderFrame.h"

namespace Platform
{
class IRenderBackend
{
 public:
  virtual ~IRenderBackend() = default;
  virtual const char* name() const = 0;
  // The drawing surface in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Draws the frame and shows it.
  virtual void Submit(const RenderFrame& _frame) = 0;
  // The pixels of the last submitted frame, top row first; empty (with the reason
  // reported) where the backend has none.
  virtual PixelImage Capture() = 0;
  virtual RenderStats lastStats() const = 0;
  // Which frames Capture can read. A backend may draw a frame straight to the screen and
  // keep nothing of it; it keeps every frame while KeepFrames(true) holds (its default:
  // tools and tests that take pictures), and the next one after KeepNextFrame (a
  // screenshot asked for before the frame it shows is drawn).
  virtual void KeepFrames(bool /*_every*/) {}
  virtual void KeepNextFrame() {}
};
}  // namespace Platform
