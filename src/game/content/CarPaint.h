#pragma once
// CarPaint: the paint of one built car model: its body colour and the parts painted with
// it (the body mesh and the body-coloured trim). The race repaints a computer car whose
// colour would pass for the player's (PlayerColours); the parts keep their shapes, dents
// included, and only their colour changes. It lives on the model's root beside CarModel.

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "race/cars/CarModelShape.h"

namespace Morvel
{
class CarPaint final : public Platform::Component
{
 public:
  CarShape m_shape;  // as built, in the colours of the catalogue
  Platform::Vector3 m_trimOffset{0.0F};
  Platform::Ref<Platform::MeshRenderer> m_body;
  Platform::Ref<Platform::MeshRenderer> m_trim;

  const Platform::Vector4& BodyColor() const { return m_bodyColor; }
  void SetBuiltColor(const Platform::Vector4& _color) { m_bodyColor = _color; }
  bool Repainted() const { return m_repainted; }
  // Paints the body and the body-coloured trim _color.
  void Repaint(const Platform::Vector4& _color);

 private:
  Platform::Vector4 m_bodyColor{1.0F};
  bool m_repainted = false;
};
}  // namespace Morvel
