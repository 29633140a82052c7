/*
 * Works out where a joystick background goes as a finger presses and drags. A press puts the
 * background at the touch, less the remembered handle offset when memory is on. Each drag then
 * shifts it by the overshoot past the threshold and stores a new offset for the next press to
 * read.
 */
#include "controls/DynamicJoystickModel.h"

#include <cmath>

namespace Morvel
{
void DynamicJoystickModel::SetMoveThreshold(float _value) { m_moveThreshold = std::abs(_value); }

void DynamicJoystickModel::SetMemory(bool _memory)
{
  m_hasMemory = _memory;
  m_lastInput = Platform::Vector2{0.0F};
  SetInput(Platform::Vector2{0.0F});
}

void DynamicJoystickModel::PlaceUnderFinger(const Platform::Vector2& _touchAnchored)
{
  // With a remembered offset of 50 on x, a touch at x 300 puts the background at 250, so the
  // finger lands where the handle was.
  m_backgroundPosition = m_hasMemory ? _touchAnchored - m_lastInput : _touchAnchored;
}

void DynamicJoystickModel::FollowFinger(const Platform::Vector2& _input, const Platform::Vector2& _radius)
{
  m_backgroundPosition += BackgroundShift(_input, _radius, m_moveThreshold);
  // Stored as a distance in canvas units, not as a deflection, so that it can be subtracted from
  // an anchored position.
  m_lastInput = _input * _radius * HandleRange();
}

Platform::Vector2 DynamicJoystickModel::BackgroundShift(const Platform::Vector2& _input,
                                                        const Platform::Vector2& _radius, float _moveThreshold)
{
  const float length = glm::length(_input);
  const Platform::Vector2 direction = length > 0.0F ? _input / length : Platform::Vector2{0.0F};
  Platform::Vector2 shift{0.0F};
  // Each axis past the threshold drags the background by its own overshoot, weighted by
  // how much of the finger's direction lies along that axis.
  if (std::abs(_input.x) > _moveThreshold)
  {
    // Input (1.5, 0), threshold 1 and radius 100 give 1 * 1 * 0.5 * 100, a shift of 50 to the
    // right.
    shift.x = std::abs(direction.x) * std::copysign(1.0F, _input.x) * (std::abs(_input.x) - _moveThreshold) * _radius.x;
  }
  if (std::abs(_input.y) > _moveThreshold)
  {
    shift.y = std::abs(direction.y) * std::copysign(1.0F, _input.y) * (std::abs(_input.y) - _moveThreshold) * _radius.y;
  }
  return shift;
}
}  // namespace Morvel
