/*
 * Shows the joystick background while a finger holds it and keeps its rectangle in step with the
 * model. The base class calls the three hooks after checking which pointer owns the joystick.
 * Positions go from the rectangle or the touch into the model and back out to the rectangle.
 */
#include "controls/DynamicJoystickSquare.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Morvel
{
DynamicJoystickSquare::DynamicJoystickSquare() : JoystickSquare(std::make_unique<DynamicJoystickModel>()) {}

void DynamicJoystickSquare::Start()
{
  Dynamic().SetMoveThreshold(Dynamic().MoveThreshold());
  JoystickSquare::Start();
  ShowBackground(false);
}

void DynamicJoystickSquare::ShowBackground(bool _show)
{
  if (Platform::RectTransform* back = background.Get())
  {
    back->gameObject().SetActive(_show);
  }
}

void DynamicJoystickSquare::HandleOnPointerDown(const Platform::PointerEventData& _event)
{
  if (Platform::RectTransform* back = background.Get())
  {
    // The background must be placed before the base class runs its first drag, because that drag
    // measures the finger against this rectangle. Measured against the old place, the press would
    // give a false deflection.
    Dynamic().PlaceUnderFinger(ScreenPointToAnchoredPosition(_event.position));
    back->SetAnchoredPosition(Dynamic().BackgroundPosition());
  }
  ShowBackground(true);
  JoystickSquare::HandleOnPointerDown(_event);
}

void DynamicJoystickSquare::HandleOnPointerUp(const Platform::PointerEventData& _event)
{
  ShowBackground(false);
  JoystickSquare::HandleOnPointerUp(_event);
}

void DynamicJoystickSquare::HandleInput(const Platform::Vector2& _input, const Platform::Vector2& _radius,
                                        Platform::Component* _camera)
{
  if (Platform::RectTransform* back = background.Get())
  {
    // The model works from the rectangle's actual place, which scenes may also move.
    Dynamic().SetBackgroundPosition(back->anchoredPosition());
    Dynamic().FollowFinger(_input, _radius);
    // FollowFinger changes only the model's copy, so this write is what moves the rectangle. The
    // current input was measured before the move; the next drag measures from the new place.
    back->SetAnchoredPosition(Dynamic().BackgroundPosition());
  }
  JoystickSquare::HandleInput(_input, _radius, _camera);
}
}  // namespace Morvel
