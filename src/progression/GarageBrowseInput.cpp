/*
 * Turns key presses and finished swipes into single steps of the garage's manager, polled once per
 * Update.
 */
#include "progression/GarageBrowseInput.h"

#include <cmath>

#include "platform/runtime/Input.h"
#include "platform/runtime/Screen.h"
#include "progression/SingletonInventoryManager.h"

namespace Morvel
{
int GarageBrowseInput::SwipeDirection(float _pressX, float _pressY, float _releaseX, float _releaseY,
                                      float _screenWidth)
{
  const float dx = _releaseX - _pressX;
  const float dy = _releaseY - _pressY;
  // Both tests must pass. On a screen 1200 pixels wide, 240 across and 100 down is a swipe (240 is
  // over 200 and over twice 100); 240 across and 130 down is not, since 260 is more than 240.
  if (std::abs(dx) < _screenWidth * SWIPE_SCREEN_FRACTION || std::abs(dx) < 2.0F * std::abs(dy))
  {
    return 0;
  }
  return dx < 0.0F ? 1 : -1;
}

void GarageBrowseInput::Update()
{
  SingletonInventoryManager* garage = Singleton<SingletonInventoryManager>::TryGet();
  if (garage == nullptr)
  {
    return;
  }
  int direction = 0;
  if (Platform::Input::GetKeyDown(Platform::KeyCode::RightArrow))
  {
    direction = 1;
  }
  else if (Platform::Input::GetKeyDown(Platform::KeyCode::LeftArrow))
  {
    direction = -1;
  }
  for (const Platform::PointerEvent& event : Platform::Input::pointerEvents())
  {
    // Once an arrow key or an earlier swipe has set the direction, later events are ignored, so
    // one frame steps at most one model.
    if (direction == 0 && event.phase == Platform::PointerEvent::ePhase::Up)
    {
      direction = SwipeDirection(event.pressPosition.x, event.pressPosition.y, event.position.x, event.position.y,
                                 static_cast<float>(Platform::Screen::width()));
    }
  }
  if (direction > 0)
  {
    garage->Next();
  }
  else if (direction < 0)
  {
    garage->Prev();
  }
}
}  // namespace Morvel
