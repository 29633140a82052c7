#pragma once
// UIDrawList: the frame's interface as a list of draw items, bottom first, built from
// the root canvases in drawing order. The renderer's 2D path draws it after the 3D scene.
// The interface system keeps one and rebuilds it each frame into the same storage.

#include <vector>

#include "platform/ui/UIDrawItem.h"

namespace Platform
{
class Canvas;
class Engine;
class Graphic;

class UIDrawList
{
 public:
  // The items of the interface as it stands now; valid until the next Build.
  const std::vector<UIDrawItem>& Build(const Engine& _engine);
  const std::vector<UIDrawItem>& items() const { return m_items; }

 private:
  std::vector<UIDrawItem> m_items;
  std::vector<Canvas*> m_canvases;
  std::vector<Graphic*> m_graphics;
};
}  // namespace Platform
