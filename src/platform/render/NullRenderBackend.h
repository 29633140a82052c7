#pragma once
// NullRenderBackend: the headless backend. It draws nothing and needs no display, but
// counts draw calls and triangles exactly as the GL backend issues them, so headless
// tests and benchmarks see the same work.

#include "platform/render/IRenderBackend.h"

namespace Platform
{
class NullRenderBackend final : public IRenderBackend
{
 public:
  const char* name() const override { return "null"; }
  int width() const override;
  int height() const override;
  void Submit(const RenderFrame& _frame) override;
  PixelImage Capture() override;
  RenderStats lastStats() const override { return m_stats; }
  int framesSubmitted() const { return m_frames; }

  // The counting both backends share.
  static RenderStats Count(const RenderFrame& _frame);

 private:
  RenderStats m_stats;
  int m_frames = 0;
};
}  // namespace Platform
