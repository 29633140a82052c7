#pragma once
// UIRenderer: hands the interface's draw list to the renderer's flat screen drawing.
// Each item goes after the view of the camera its canvas is drawn through, or over
// everything; quads are solid or textured by their sprite, texts are laid out with the
// default font at their pixel size and alignment. A sprite whose texture does not load
// draws as its plain colour (the texture library reports it once).

#include <vector>

#include "platform/ui/UIDrawItem.h"

namespace Platform
{
class ScreenTargets;

class UIRenderer
{
 public:
  static void Draw(const std::vector<UIDrawItem>& _items, ScreenTargets& _targets);
};
}  // namespace Platform
