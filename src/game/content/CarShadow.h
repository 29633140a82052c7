#pragma once
// CarShadow: keeps a car's blob shadow on the road under it, so it stays on the ground
// when the car jumps (and fades with the height) and sits at the road's height wherever
// the road runs. While the car's sphere rolls on the road, the road's height under the
// shadow comes from that contact (the road's plane through the contact point); only a car
// in the air looks down for the road, and then every other frame.

#include <cstdint>

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Ref.h"

namespace Morvel
{
class PlayerCarSphere;

class CarShadow final : public Platform::Component
{
 public:
  static constexpr int64_t RAY_INTERVAL = 2;  // frames between two looks for the road
  // The contact's plane is used within this many metres of the contact, for a road no
  // steeper than this normal (a wall-like bank says little about the ground a way off).
  static constexpr float MAX_CONTACT_REACH = 1.0F;
  static constexpr float FLATTEST_NORMAL_Y = 0.5F;
  float MaxDrop = 40.0F;  // metres below the car searched for the road
  void LateUpdate() override;

 private:
  // The road's height under _at from the car's contact with it; false when it has none.
  bool HeightFromContact(const Platform::Vector3& _at, float& _height);

  bool m_looked = false;  // the road was looked for at least once
  bool m_carLookedUp = false;
  Platform::Ref<PlayerCarSphere> m_car;
};
}  // namespace Morvel
