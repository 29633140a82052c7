#pragma once
// DynamicJoystickModel: the square joystick that appears under the finger and is dragged
// along when the finger goes past its edge. With memory, a new touch places the
// background so the finger sits where the handle was at the last drag, so steering
// resumes where it was left. Positions are the background's anchored position in canvas
// units; the component moves its rectangle to BackgroundPosition().

#include "controls/SquareJoystickModel.h"

namespace Morvel
{
class DynamicJoystickModel : public SquareJoystickModel
{
 public:
  float MoveThreshold() const { return m_moveThreshold; }
  void SetMoveThreshold(float _value);
  bool HasMemory() const { return m_hasMemory; }
  void SetMemory(bool _memory);

  // On press, before the first drag: the background goes under the finger.
  void PlaceUnderFinger(const Platform::Vector2& _touchAnchored);
  // On every drag, with the deflection just measured: drag the background along past
  // the threshold and remember the handle's offset.
  void FollowFinger(const Platform::Vector2& _input, const Platform::Vector2& _radius);

  const Platform::Vector2& BackgroundPosition() const { return m_backgroundPosition; }
  void SetBackgroundPosition(const Platform::Vector2& _position) { m_backgroundPosition = _position; }
  const Platform::Vector2& LastInput() const { return m_lastInput; }

  // How far the background moves for a deflection of _input.
  static Platform::Vector2 BackgroundShift(const Platform::Vector2& _input, const Platform::Vector2& _radius,
                                           float _moveThreshold);

 private:
  float m_moveThreshold = 1.0F;
  bool m_hasMemory = false;
  Platform::Vector2 m_lastInput{0.0F};
  Platform::Vector2 m_backgroundPosition{0.0F};
};
}  // namespace Morvel
