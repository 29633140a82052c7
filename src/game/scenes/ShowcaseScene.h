#pragma once
// ShowcaseScene: the lit scene the game shows while its real scenes are still being
// built: a few coloured boxes on a ground plane under a gradient sky, a name label and
// a spark fountain, with a small screen over it (a sparks toggle and a colour button).
// It proves the window, camera, lighting, effects and screen interface work together.

#include "platform/runtime/Scene.h"

namespace Morvel
{
class ShowcaseScene
{
 public:
  static constexpr const char* NAME = "Showcase";
  static void Build(Platform::Scene& _scene);
};
}  // namespace Morvel
