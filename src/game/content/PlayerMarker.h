#pragma once
// PlayerMarker: shows which car is the player's at a glance: a chevron bobbing over the
// car and a ring on the ground around it, both in the player's colour. Only the player's
// car shows it, and only while it drives (not on the cannon or the podium); the chevron
// gives way to the car's own name when that is shown. It lives on
// the car template's root; RaceColours gives it the colour once the race knows it.

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"

namespace Morvel
{
class PlayerCar;

class PlayerMarker final : public Platform::Component
{
 public:
  static constexpr float ARROW_HEIGHT = 2.9F;  // over the ground under the car, metres
  static constexpr float BOB_METRES = 0.25F;   // up and down, each way
  static constexpr float BOB_SECONDS = 1.1F;   // one bob

  Platform::Ref<Platform::GameObject> m_arrow;
  Platform::Ref<Platform::GameObject> m_ring;

  // Builds the chevron and the ring under _parent (the car's model parent, on the ground).
  void Build(Platform::Transform& _parent);
  void SetColor(const Platform::Vector4& _color);
  bool Shown() const { return m_shown; }

  void Update() override;

 private:
  void Show(bool _shown);

  std::shared_ptr<Platform::Material> m_material;
  Platform::Ref<PlayerCar> m_car;  // the car it marks, looked up once
  bool m_shown = true;
};
}  // namespace Morvel
