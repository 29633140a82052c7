/*
 * Redraws the switch from the toggle's state, so that colour, knob and word agree; parts that are
 * not set are skipped.
 */
#include "platform/ui/kit/UIToggleSwitch.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Platform
{
void UIToggleSwitch::Apply()
{
  const Toggle* target = toggle.Get();
  // Without a toggle the switch is drawn as off.
  const bool on = target != nullptr && target->isOn();
  if (Image* back = track.Get())
  {
    back->SetColor(on ? onColour : offColour);
  }
  if (RectTransform* handle = knob.Get())
  {
    const float side = on ? 1.0F : 0.0F;
    // Anchor and pivot share one side, so the inset moves the knob inwards from that end: left by
    // knobInset when on, right when off.
    handle->SetAnchors({side, 0.5F}, {side, 0.5F});
    handle->SetPivot({side, 0.5F});
    handle->SetAnchoredPosition({on ? -knobInset : knobInset, 0.0F});
  }
  if (Text* word = state.Get())
  {
    word->SetText(on ? onText : offText);
    // The word sits on the side the knob left free.
    word->SetAlignment(on ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight);
  }
}
}  // namespace Platform
