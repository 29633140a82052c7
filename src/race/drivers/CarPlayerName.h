#pragma once
// CarPlayerName: the name label above a car (and the one on its position indicator).
// VIP drivers get a yellow name and a crown, the others a white name.

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Ref.h"

namespace Morvel
{
class CarPlayerName final : public Platform::Component
{
 public:
  static constexpr Platform::Vector4 COLOR_VIP{1.0F, 0.84F, 0.0F, 1.0F};
  static constexpr Platform::Vector4 COLOR_NORMAL{1.0F, 1.0F, 1.0F, 1.0F};

  Platform::Ref<Platform::Component> m_txtPlayerName;  // the TextLabel drawn
  Platform::Ref<Platform::GameObject> m_imgVIPCrown;

  void SetName(const std::string& _name);
  void SetVIP(bool _isVIP);
  const std::string& Name() const { return m_name; }
  const Platform::Vector4& Color() const { return m_color; }

 private:
  void Apply();

  std::string m_name;
  Platform::Vector4 m_color = COLOR_NORMAL;
};
}  // namespace Morvel
