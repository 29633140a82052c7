#pragma once
// CarShadow: keeps a car's blob shadow on the road under it, so it stays on the ground
// when the car jumps (and fades with the height) and sits at the road's height wherever
// the road runs.

#include <cstdint>

#include "platform/runtime/Component.h"

namespace Morvel
{
class CarShadow final : public Platform::Component
{
 public:
  static constexpr int64_t RAY_INTERVAL = 2;  // frames between two looks for the road
  float MaxDrop = 40.0F;                      // metres below the car searched for the road
  void LateUpdate() override;

 private:
  bool m_looked = false;  // the road was looked for at least once
};
}  // namespace Morvel
