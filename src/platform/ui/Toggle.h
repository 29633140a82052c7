#pragma once
// Toggle: an on/off switch. A click flips it; every change of value raises
// onValueChanged with the new value (SetIsOnWithoutNotify changes it silently). The
// optional check graphic is shown exactly while it is on.

#include "platform/runtime/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Platform
{
class Toggle final : public Selectable, public IPointerClickHandler
{
 public:
  UIEvent<bool> onValueChanged;

  bool isOn() const { return m_isOn; }
  void SetIsOn(bool _on);
  void SetIsOnWithoutNotify(bool _on);
  Graphic* graphic() const { return m_graphic.Get(); }
  void SetGraphic(Graphic* _graphic);

  void OnPointerClick(const PointerEventData& _event) override;

 private:
  void ShowGraphic() const;

  bool m_isOn = false;
  Ref<Graphic> m_graphic;
};
}  // namespace Platform
