#pragma once
// UIDrawList: the frame's interface as a list of draw items, bottom first, built from
// the root canvases in drawing order. The renderer's 2D path draws it after the 3D scene.

#include <vector>

#include "platform/ui/UIDrawItem.h"

namespace Platform
{
class Engine;

class UIDrawList
{
 public:
  static std::vector<UIDrawItem> Build(const Engine& _engine);
};
}  // namespace Platform
