#pragma once
// The drawing order of the interface, shared by the drawing and the pointer routing so
// that what is drawn on top is what the pointer hits: root canvases bottom first (see
// CanvasRegistry for their order), and inside a canvas its objects depth first, parents
// before children and earlier siblings before later ones.
//
// Both fill a list the caller keeps, so a frame reuses the storage of the last one.

#include <vector>

namespace Platform
{
class Canvas;
class Engine;
class Graphic;

class UIHierarchy
{
 public:
  // Active, enabled root canvases of the loaded scenes, bottom first.
  static void SortedRootCanvases(const Engine& _engine, std::vector<Canvas*>& _out);
  // The enabled graphics of the active objects under _canvas, bottom first. Each
  // element's Transform is brought in sync with its layout on the way.
  static void GraphicsInDrawOrder(const Canvas& _canvas, std::vector<Graphic*>& _out);
};
}  // namespace Platform
