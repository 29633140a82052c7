/*
 * Keeps its own copy of the name and colour and writes both to the label on every change, so
 * SetName and SetVIP may come in either order.
 */
#include "race/drivers/CarPlayerName.h"

#include "platform/render/TextLabel.h"

namespace Morvel
{
void CarPlayerName::SetName(const std::string& _name)
{
  m_name = _name;
  Apply();
}

void CarPlayerName::SetVIP(bool _isVIP)
{
  m_color = _isVIP ? COLOR_VIP : COLOR_NORMAL;
  if (Platform::GameObject* crown = m_imgVIPCrown.Get())
  {
    crown->SetActive(_isVIP);
  }
  Apply();
}

void CarPlayerName::Apply()
{
  if (auto* label = dynamic_cast<Platform::TextLabel*>(m_txtPlayerName.Get()))
  {
    label->text = m_name;
    label->color = m_color;
  }
}
}  // namespace Morvel
