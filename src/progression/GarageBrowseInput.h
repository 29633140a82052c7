#pragma once
// GarageBrowseInput: browsing the garage without the buttons: the left and right arrow
// keys, or a horizontal swipe (a press dragged sideways across at least a sixth of the
// screen's width and mostly sideways) step the garage's manager to the previous or next
// model. A swipe to the left brings the next model, as turning a page does. A press that
// barely moves is a click and is left to the buttons.

#include "platform/runtime/Component.h"

namespace Morvel
{
class GarageBrowseInput : public Platform::Component
{
 public:
  static constexpr float SWIPE_SCREEN_FRACTION = 1.0F / 6.0F;

  void Update() override;

  // -1 (previous), +1 (next) or 0 for a press that went down at _press and came up at
  // _release on a screen _screenWidth pixels wide.
  static int SwipeDirection(float _pressX, float _pressY, float _releaseX, float _releaseY, float _screenWidth);
};
}  // namespace Morvel
