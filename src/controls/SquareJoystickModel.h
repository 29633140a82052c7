#pragma once
// SquareJoystickModel: the numbers behind the square touch joystick, free of any UI.
// Each axis is measured against the square's own half size, so a corner of the square
// is full deflection on both axes at once. One finger owns the joystick from press to
// lift; any other finger is ignored. The values are not clamped: a finger outside the
// square reports more than 1 on that axis, and readers apply their own thresholds.
//
// The joystick component feeds it the pointer events and the background's place on the
// screen, and moves the handle to HandlePosition().

#include <cstdint>

#include "controls/AxisOptions.h"
#include "platform/runtime/MathTypes.h"

namespace Morvel
{
// One pointer event as the joystick reads it: which finger and where, in screen pixels.
struct JoystickPointer
{
  int32_t PointerId = 0;
  Platform::Vector2 ScreenPosition{0.0F};
};

// Where the joystick's background is on the screen at the moment of an event.
struct JoystickGeometry
{
  Platform::Vector2 BackgroundCentreScreen{0.0F};
  Platform::Vector2 BackgroundSize{0.0F};  // canvas units
  float ScaleFactor = 1.0F;                // canvas units to screen pixels
};

class SquareJoystickModel
{
 public:
  virtual ~SquareJoystickModel() = default;

  float HandleRange() const { return m_handleRange; }
  void SetHandleRange(float _value);
  float DeadZone() const { return m_deadZone; }
  void SetDeadZone(float _value);
  AxisOptions GetAxisOptions() const { return m_axisOptions; }
  void SetAxisOptions(AxisOptions _options) { m_axisOptions = _options; }
  bool SnapX() const { return m_snapX; }
  void SetSnapX(bool _snap) { m_snapX = _snap; }
  bool SnapY() const { return m_snapY; }
  void SetSnapY(bool _snap) { m_snapY = _snap; }

  // A finger goes down: false (and nothing changes) while another finger holds it.
  bool Press(int32_t _pointerId);
  bool OwnsPointer(int32_t _pointerId) const { return m_isPressed && _pointerId == m_activePointerId; }
  // The deflection of a drag by the owning finger, after the axis filter.
  Platform::Vector2 Measure(const JoystickPointer& _pointer, const JoystickGeometry& _geometry) const;
  void SetInput(const Platform::Vector2& _input) { m_input = _input; }
  // The owning finger lifts: false for any other finger. The deflection returns to 0;
  // the finger's id is kept until the next press.
  bool Release(int32_t _pointerId);

  bool IsPressed() const { return m_isPressed; }
  int32_t ActivePointerId() const { return m_activePointerId; }
  const Platform::Vector2& Input() const { return m_input; }
  float Horizontal() const;
  float Vertical() const;
  Platform::Vector2 Direction() const { return {Horizontal(), Vertical()}; }
  // Where the knob sits, in canvas units from the background's centre.
  Platform::Vector2 HandlePosition(const Platform::Vector2& _radius) const;

  static Platform::Vector2 Radius(const JoystickGeometry& _geometry) { return _geometry.BackgroundSize * 0.5F; }
  // Snapping of one axis value _value of _input: whole directions only, with the eight
  // compass sectors of 45 degrees deciding which axes count when both are reported.
  static float Snap(float _value, const Platform::Vector2& _input, AxisOptions _options, bool _horizontal);

 private:
  float m_handleRange = 1.0F;
  float m_deadZone = 0.0F;
  AxisOptions m_axisOptions = AxisOptions::Both;
  bool m_snapX = false;
  bool m_snapY = false;
  Platform::Vector2 m_input{0.0F};
  bool m_isPressed = false;
  int32_t m_activePointerId = 0;
};
}  // namespace Morvel
