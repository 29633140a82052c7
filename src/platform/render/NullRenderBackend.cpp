/*
 * Stands in for a drawing backend by counting the work in a frame. Submit stores the result of
 * Count and advances the frame counter; the size comes from Screen, and Capture reports an error
 * and returns an empty image. Count reads only the frame it is given.
 */
#include "platform/render/NullRenderBackend.h"

#include "platform/runtime/Console.h"
#include "platform/runtime/Screen.h"

namespace Platform
{
int NullRenderBackend::width() const { return Screen::width(); }
int NullRenderBackend::height() const { return Screen::height(); }

namespace
{
void CountScreen(const std::vector<DrawItem>& _items, RenderStats& _stats)
{
  for (const DrawItem& item : _items)
  {
    if (item.inset >= 0)
    {
      continue;  // its drawing is counted with the frame's insets
    }
    ++_stats.drawCalls;
    ++_stats.screenDrawCalls;
    // Three vertices make a triangle: 12 vertices count as 4.
    _stats.triangles += static_cast<int>(item.vertexCount / 3);
  }
}
}  // namespace

RenderStats NullRenderBackend::Count(const RenderFrame& _frame)
{
  RenderStats stats;
  // Insets are passes too: two camera passes and one inset count as three.
  stats.passes = static_cast<int>(_frame.passes.size() + _frame.insets.size());
  const auto countPass = [&stats](const CameraPass& _pass)
  {
    for (const DrawItem& item : _pass.items)
    {
      // An item with a mesh is counted from its index list, one without from its own vertex count.
      ++stats.drawCalls;
      stats.triangles += item.mesh != nullptr ? static_cast<int>(item.mesh->triangles().size() / 3)
                                              : static_cast<int>(item.vertexCount / 3);
    }
  };
  for (const CameraPass& inset : _frame.insets)
  {
    countPass(inset);
  }
  for (const CameraPass& pass : _frame.passes)
  {
    // A sky adds one draw call of one triangle.
    if (pass.sky != nullptr)
    {
      ++stats.drawCalls;
      ++stats.triangles;
    }
    countPass(pass);
    CountScreen(pass.screenItems, stats);
  }
  CountScreen(_frame.overlayItems, stats);
  return stats;
}

void NullRenderBackend::Submit(const RenderFrame& _frame)
{
  m_stats = Count(_frame);
  ++m_frames;
}

PixelImage NullRenderBackend::Capture()
{
  Console::Error("Screenshot: the headless renderer draws no pixels (no OpenGL context)");
  return {};
}
}  // namespace Platform
