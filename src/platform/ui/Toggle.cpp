/*
 * Keeps the value and the check graphic in step, and raises the event after both are updated.
 */
#include "platform/ui/Toggle.h"

namespace Platform
{
void Toggle::SetIsOn(bool _on)
{
  // Setting the current value again raises nothing, so a listener may do so without starting a
  // loop.
  if (_on == m_isOn)
  {
    return;
  }
  SetIsOnWithoutNotify(_on);
  onValueChanged.Invoke(m_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool _on)
{
  m_isOn = _on;
  ShowGraphic();
}

void Toggle::SetGraphic(Graphic* _graphic)
{
  m_graphic = _graphic;
  ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData& /*_event*/)
{
  if (IsInteractable())
  {
    SetIsOn(!m_isOn);
  }
}

void Toggle::ShowGraphic() const
{
  if (Graphic* check = m_graphic.Get())
  {
    check->SetEnabled(m_isOn);
  }
}
}  // namespace Platform
