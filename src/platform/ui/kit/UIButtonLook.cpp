/*
 * Keeps a button's colours and face position in step with its state: Apply asks State for the
 * present state each frame and rewrites the images and label only when it has changed.
 */
#include "platform/ui/kit/UIButtonLook.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/kit/UIKit.h"

namespace Platform
{
UIButtonLook::eState UIButtonLook::State() const
{
  const Button* target = button.Get();
  if (target == nullptr || !target->IsInteractable())
  {
    return eState::Disabled;
  }
  return target->IsPressed() ? eState::Pressed : eState::Normal;
}

void UIButtonLook::Apply()
{
  const eState state = State();
  // m_applied starts as Normal, so without m_everApplied a button that begins Normal would be
  // skipped on the first call.
  if (m_everApplied && state == m_applied)
  {
    return;
  }
  m_everApplied = true;
  m_applied = state;
  const bool disabled = state == eState::Disabled;
  const bool pressed = state == eState::Pressed;
  if (Image* back = lip.Get())
  {
    back->SetColor(disabled ? style.Disabled * Vector4{0.7F, 0.7F, 0.7F, 1.0F} : style.Lip);
  }
  if (Image* front = face.Get())
  {
    front->SetColor(disabled ? style.Disabled : (pressed ? style.Pressed : style.Face));
    // Pressed, the face sinks onto its lip.
    const float sink = pressed ? lipHeight * 0.75F : 0.0F;
    // The two insets add up to lipHeight, so the face moves without changing height: at 14 they go
    // from 14 and 0 to 3.5 and 10.5.
    UIKit::SetInsets(front->rectTransform(), 0.0F, lipHeight - sink, 0.0F, sink);
  }
  if (Text* text = label.Get())
  {
    text->SetColor(disabled ? style.DisabledText : style.Text);
  }
}
}  // namespace Platform
