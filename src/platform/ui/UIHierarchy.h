#pragma once
// The drawing order of the interface, shared by the drawing and the pointer routing so
// that what is drawn on top is what the pointer hits: root canvases in ascending sorting
// order (ties keep the order they were found), and inside a canvas its objects depth
// first, parents before children and earlier siblings before later ones.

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
  static std::vector<Canvas*> SortedRootCanvases(const Engine& _engine);
  // The enabled graphics of the active objects under _canvas, bottom first. Each
  // element's Transform is brought in sync with its layout on the way.
  static std::vector<Graphic*> GraphicsInDrawOrder(const Canvas& _canvas);
};
}  // namespace Platform
