/*
 * Turns pointer events into a deflection held by the model and moves the knob to match. A press
 * claims the model for one pointer and goes straight on into the drag path, so a touch that never
 * moves still gives a deflection. Each drag measures the background on the screen, stores the
 * input, calls the variant's hook and places the knob. A lift calls its hook, then clears the
 * model and centres the knob. Start looks up the canvas and base rectangle that the later events
 * use.
 */
#include "controls/JoystickSquare.h"

#include "core/DebugUtils.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Morvel
{
JoystickSquare::JoystickSquare() : JoystickSquare(std::make_unique<SquareJoystickModel>()) {}
JoystickSquare::JoystickSquare(std::unique_ptr<SquareJoystickModel> _model) : m_model(std::move(_model)) {}
JoystickSquare::~JoystickSquare() = default;

void JoystickSquare::Start()
{
  m_model->SetHandleRange(m_model->HandleRange());
  m_model->SetDeadZone(m_model->DeadZone());
  m_baseRect = GetComponent<Platform::RectTransform>();
  m_canvas = GetComponentInParent<Platform::Canvas>();
  if (!m_canvas)
  {
    Platform::Console::Error("The Joystick is not placed inside a canvas");
  }
  if (Platform::RectTransform* back = background.Get())
  {
    // The background's position is that of its pivot, and Measure takes that position as the
    // centre, so the pivot has to be in the middle.
    back->SetPivot({0.5F, 0.5F});
  }
  if (Platform::RectTransform* knob = handle.Get())
  {
    // With anchors and pivot centred, an anchored position of zero is the middle of the parent, so
    // the knob can be placed by its offset alone.
    knob->SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
    knob->SetPivot({0.5F, 0.5F});
    knob->SetAnchoredPosition({0.0F, 0.0F});
  }
}

void JoystickSquare::OnPointerDown(const Platform::PointerEventData& _event)
{
  if (!m_model->Press(_event.pointerId))
  {
    return;
  }
  HandleOnPointerDown(_event);
  OnDrag(_event);
}

void JoystickSquare::OnDrag(const Platform::PointerEventData& _event)
{
  if (!m_model->OwnsPointer(_event.pointerId))
  {
    return;
  }
  Platform::RectTransform* back = background.Get();
  if (back == nullptr)
  {
    return;
  }
  m_cam = nullptr;
  const Platform::Canvas* canvas = m_canvas.Get();
  if (canvas != nullptr && canvas->renderMode() == Platform::Canvas::RenderMode::ScreenSpaceCamera)
  {
    // Looked up again on each drag, so a change of render mode or camera is picked up. In other
    // render modes the camera stays null.
    m_cam = canvas->worldCamera();
  }
  JoystickGeometry geometry;
  geometry.BackgroundCentreScreen =
      Platform::RectTransformUtility::WorldToScreenPoint(m_cam.Get(), back->WorldPosition());
  geometry.BackgroundSize = back->size();
  geometry.ScaleFactor = canvas != nullptr ? canvas->scaleFactor() : 1.0F;
  const Platform::Vector2 input = m_model->Measure({_event.pointerId, _event.position}, geometry);
  // Must come before HandlePosition below, which reads the stored input and not this local value.
  m_model->SetInput(input);
  const Platform::Vector2 radius = SquareJoystickModel::Radius(geometry);
  HandleInput(input, radius, m_cam.Get());
  if (Platform::RectTransform* knob = handle.Get())
  {
    knob->SetAnchoredPosition(m_model->HandlePosition(radius));
  }
}

void JoystickSquare::OnPointerUp(const Platform::PointerEventData& _event)
{
  if (!m_model->OwnsPointer(_event.pointerId))
  {
    return;
  }
  // Runs before Release, so an override still sees the joystick pressed with its last deflection.
  HandleOnPointerUp(_event);
  m_model->Release(_event.pointerId);
  if (Platform::RectTransform* knob = handle.Get())
  {
    knob->SetAnchoredPosition({0.0F, 0.0F});
  }
}

void JoystickSquare::HandleOnPointerDown(const Platform::PointerEventData& /*_event*/) {}
void JoystickSquare::HandleOnPointerUp(const Platform::PointerEventData& /*_event*/) {}
void JoystickSquare::HandleInput(const Platform::Vector2& /*_input*/, const Platform::Vector2& /*_radius*/,
                                 Platform::Component* /*_camera*/)
{
}

Platform::Vector2 JoystickSquare::ScreenPointToAnchoredPosition(const Platform::Vector2& _screenPoint) const
{
  const Platform::RectTransform* base = m_baseRect.Get();
  const Platform::RectTransform* back = background.Get();
  Platform::Vector2 local{0.0F};
  if (base == nullptr || back == nullptr ||
      !Platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(*base, _screenPoint, m_cam.Get(), local))
  {
    return {0.0F, 0.0F};
  }
  const Platform::Vector2 size = base->size();
  // The local point is relative to the base's pivot; this makes it relative to the background's
  // anchor. With a base 400 wide, pivot 0.5, anchorMax 0 and local x -100, the result is -100 - 0
  // + 200 = 100.
  return local - back->anchorMax() * size + base->pivot() * size;
}
}  // namespace Morvel
