#pragma once
// UIButtonLook: how a kit button shows its state. The button's face sits on a darker lip
// (it looks raised); while a pointer holds it down the face sinks onto the lip and takes
// its pressed colour; while it is not interactable it is greyed out with a grey label.
// The look follows the button each frame, whoever changes its state.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/kit/UITheme.h"

namespace Platform
{
class Button;
class Image;
class RectTransform;
class Text;

class UIButtonLook final : public Component
{
 public:
  enum class eState
  {
    Normal,
    Pressed,
    Disabled
  };

  UITheme::ButtonStyle style;
  float lipHeight = 14.0F;
  Ref<Button> button;
  Ref<Image> lip;  // on the button's own object: the whole rectangle takes the pointer
  Ref<Image> face;
  Ref<Text> label;

  eState State() const;
  // Writes the look of the current state.
  void Apply();
  void LateUpdate() override { Apply(); }

 private:
  eState m_applied = eState::Normal;
  bool m_everApplied = false;
};
}  // namespace Platform
