#pragma once
// DynamicJoystickSquare: the joystick the race uses. Hidden until the player touches its
// area, it appears under the finger and is dragged along when the finger goes past its
// edge; with memory, a new touch resumes the previous deflection (DynamicJoystickModel).

#include "controls/DynamicJoystickModel.h"
#include "controls/JoystickSquare.h"

namespace Morvel
{
class DynamicJoystickSquare final : public JoystickSquare
{
 public:
  DynamicJoystickSquare();

  float MoveThreshold() const { return Dynamic().MoveThreshold(); }
  void SetMoveThreshold(float _value) { Dynamic().SetMoveThreshold(_value); }
  bool HasMemory() const { return Dynamic().HasMemory(); }
  void SetMemory(bool _memory) { Dynamic().SetMemory(_memory); }

  void Start() override;

 protected:
  void HandleOnPointerDown(const Platform::PointerEventData& _event) override;
  void HandleOnPointerUp(const Platform::PointerEventData& _event) override;
  void HandleInput(const Platform::Vector2& _input, const Platform::Vector2& _radius,
                   Platform::Component* _camera) override;

 private:
  DynamicJoystickModel& Dynamic() const { return static_cast<DynamicJoystickModel&>(Model()); }
  void ShowBackground(bool _show);
};
}  // namespace Morvel
