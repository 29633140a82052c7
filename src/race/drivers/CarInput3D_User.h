#pragma once
// CarInput3D_User: the player's driver. The keyboard or gamepad axes ("Horizontal",
// "Vertical") win whenever they are not 0; otherwise the touch control steers. The
// throttle is the touch control's press, or the forward axis held (up arrow, W, the
// gamepad stick pushed forward).

#include <string>

#include "race/drivers/CarInput3D.h"

namespace Morvel
{
class UI_MobileControlsCar3D;

class CarInput3D_User final : public CarInput3D
{
 public:
  std::string movementAxis = "Horizontal";
  std::string movementAxisVertical = "Vertical";

  void SetMemory(bool _memory) override;
  bool IsPressed() override;
  float GetMovementHorizontal() override;
  float GetMovementVertical() override;

  void OnEnable() override;
  UI_MobileControlsCar3D* MobileController() const { return m_mobileController.Get(); }

 private:
  Platform::Ref<UI_MobileControlsCar3D> m_mobileController;
};
}  // namespace Morvel
